// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment.h"

#include "data/layout.h"
#include "shell/app.h"
#include "shell/files.h"

namespace experiments {

using shell::ControlDef;
using shell::Kind;

ControlDef partLabel(const std::vector<Zone>& zones, int i, shell::Font font)
{
    // i must be a valid index of zones; operator[] does not check it.
    const Zone& z = zones[static_cast<size_t>(i)];
    // The label takes index i, the same as zone i, which lets ShowHover light zones[i] and
    // partLabels[i] together.
    return {.name = PartLabels, .index = i, .kind = Kind::Label,
            .left = z.labelLeft, .top = z.labelTop, .width = z.labelWidth, .height = z.labelHeight,
            .caption = QString::fromUtf8(z.name), .back = shell::LitRed, .fore = 0xFFFFFF, .font = font,
            .align = shell::Align::Centre, .visible = false};
}

ControlDef zoneBox(const std::vector<Zone>& zones, int i)
{
    const Zone& z = zones[static_cast<size_t>(i)];
    return {.name = Zones, .index = i, .kind = Kind::Image,
            .left = z.left, .top = z.top, .width = z.width, .height = z.height,
            .picture = z.picture ? QString::fromUtf8(z.picture) : QString(), .accessible = QString::fromUtf8(z.name)};
}

void addPartLabels(std::vector<ControlDef>& rows, const std::vector<Zone>& zones, shell::Font font)
{
    // Counting down appends label n-1 first: with nine zones the rows run 8, 7, … 0.
    for (int i = static_cast<int>(zones.size()) - 1; i >= 0; --i) rows.push_back(partLabel(zones, i, font));
}

void addZones(std::vector<ControlDef>& rows, const std::vector<Zone>& zones, const std::vector<int>& order)
{
    // Each index in order becomes one row, in that order; an index left out gets no zone box.
    for (int i : order) rows.push_back(zoneBox(zones, i));
}

// Text 0 goes to the explanation, every later text to the precautions list, as FillLists does.
shell::DesignName listName(size_t k) { return k == 0 ? ExplanationList : PrecautionList; }

void addNavigation(std::vector<ControlDef>& rows, const Setup& setup, shell::Font font)
{
    auto caption = [](shell::ScreenId target) {
        switch (target) {
        case shell::ScreenId::蒸留: return "蒸　　留";
        case shell::ScreenId::中和滴定: return "中和滴定";
        case shell::ScreenId::キップの装置: return "キップの装置";
        case shell::ScreenId::気体の乾燥: return "気体の乾燥";
        default: return "メニュー";
        }
    };
    // There is one left edge per button, so setup.links holds at most four links.
    const int lefts[] = {510, 3285, 6075, 8865};
    for (size_t i = 0; i < setup.links.size(); ++i) {
        const Link& link = setup.links[i];
        rows.push_back({.name = link.button, .kind = Kind::Button, .left = lefts[i], .top = 255, .width = 2000, .height = 600,
                        .caption = caption(link.target), .font = font, .tab = link.tab});
    }
}

Experiment::Experiment(shell::App& app, shell::ScreenId id, shell::ScreenDesign design, Setup setup)
    : Screen(app, id, std::move(design)), setup_(std::move(setup))
{
}

void Experiment::bindControls()
{
    bind(explanation, ExplanationList);
    bind(zones, Zones);
    bind(partLabels, PartLabels);
    navigation.clear();
    for (const Link& link : setup_.links) {
        shell::Button* button = nullptr;
        bind(button, link.button);
        // The target is captured by value, so each button switches to its own link's screen.
        button->onClick = [this, target = link.target] { app().SwitchScreen(target); };
        navigation.push_back(button);
    }
    // Only precaution screens bind these; elsewhere precautions and showPrecautions stay null and
    // arrows stays empty, and HidePrecautions is reached only under this same test.
    if (precautionScreen()) {
        bind(precautions, PrecautionList);
        bind(showPrecautions, PrecautionButton);
        bind(arrows, Arrows);
        showPrecautions->onClick = [this] { ShowPrecautions(); };
    }
    // This call is virtual: Kipp binds two pictures here instead of one.
    bindSetupPicture();
    // Buttons, the precautions, the arrows and the labels ignore the pointer.
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i]->onMouseMove = [this, i] {
            // Moving within the zone that is already lit makes ShowHover return at once.
            HoverIndex = static_cast<int>(i);
            ShowHover();
        };
    explanation->onMouseMove = [this] { Leave(); };
}

void Experiment::bindSetupPicture()
{
    shell::ImageBox* picture = nullptr;
    bind(picture, SetupPicture);
    picture->onMouseMove = [this] { Leave(); };
}

void Experiment::load() { FillLists(); }

// Each list from its own file, the first completely before the second is
// opened; a missing file ends the program through the shell's boundary.
void Experiment::FillLists()
{
    const QStringList files = data::experimentTexts(id());
    for (qsizetype k = 0; k < files.size(); ++k) {
        shell::ListBox& box = *(k == 0 ? explanation : precautions);
        // Only the explanation is made visible here; the precautions stay hidden until their
        // button shows them.
        if (k == 0) box.SetVisible(true);
        box.clear();  // a text that cannot be read leaves nothing of the last one
        box.setItems(shell::readTextLines(data::path(app().BaseFolder(), data::Folder::Texts, files[k])));
    }
}

void Experiment::ShowHover()
{
    if (LitIndex == HoverIndex) return;
    // With zone 2 lit and the pointer moving onto zone 5, zone 2's border and label go off, the
    // precautions are hidden, and zone 5 lights.
    if (LitIndex != -1) {
        zones[LitIndex]->setBorder(false);
        partLabels[LitIndex]->SetVisible(false);
        if (precautionScreen()) HidePrecautions();
    }
    zones[HoverIndex]->setBorder(true);
    partLabels[HoverIndex]->SetVisible(true);
    LitIndex = HoverIndex;
}

// Runs on every move over the background, the set-up picture or the explanation, lit or
// not; HoverIndex is the lit zone whenever one is lit.
void Experiment::Leave()
{
    // With nothing lit, this clears the last hovered zone again and leaves it off; HoverIndex
    // starts at 0, so at least one zone must exist.
    zones[HoverIndex]->setBorder(false);
    partLabels[HoverIndex]->SetVisible(false);
    if (precautionScreen()) HidePrecautions();
    LitIndex = -1;
}

// Shows, never toggles: a second click leaves them shown.
void Experiment::ShowPrecautions()
{
    precautions->SetVisible(true);
    for (shell::ImageBox* arrow : arrows) arrow->SetVisible(true);
}

void Experiment::HidePrecautions()
{
    precautions->SetVisible(false);
    for (shell::ImageBox* arrow : arrows) arrow->SetVisible(false);
}

}  // namespace experiments
