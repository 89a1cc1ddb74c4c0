// SPDX-License-Identifier: GPL-3.0-or-later
// What the four experiment screens share: a set-up picture with hot zones whose
// part names light under the pointer, lists read from files at every opening,
// the navigation row and, on two of them, precautions with red arrows.
#pragma once

#include "shell/screen.h"

#include <QString>
#include <vector>

namespace experiments {

// The design names of the controls every experiment screen binds; the
// precautions (list, button, arrows) only where the screen has them.
inline constexpr shell::DesignName ExplanationList{"List1"}, PrecautionList{"List2"}, PrecautionButton{"Command1"},
    SetupPicture{"Image1"}, Zones{"Image2"}, Arrows{"Image3"}, PartLabels{"Label2"};

// One hot zone and its part-name label, as the screen's table gives them
// (twips of the client area).
struct Zone {
    const char* name;  // the part-name label's caption
    int left, top, width, height;
    int labelLeft, labelTop, labelWidth, labelHeight;
    const char* picture = nullptr;  // a zone that shows a picture of its own
};

// Part-name labels: white on red, centred, hidden until their zone lights.
// font {} is the screen's font.
shell::ControlDef partLabel(const std::vector<Zone>& zones, int i, shell::Font font);
shell::ControlDef zoneBox(const std::vector<Zone>& zones, int i);
// The part-name labels n-1 … 0, in that stacking order.
void addPartLabels(std::vector<shell::ControlDef>& rows, const std::vector<Zone>& zones, shell::Font font);
// The zones in the given stacking order, topmost first.
void addZones(std::vector<shell::ControlDef>& rows, const std::vector<Zone>& zones, const std::vector<int>& order);

// A button of the navigation row, which switches to its target.
struct Link {
    shell::DesignName button;
    shell::ScreenId target;
    int tab;
};

// The texts its lists show are in data/layout.h.
struct Setup {
    int arrows = 0;              // precaution arrows 0 … arrows-1; 0: no precautions
    std::vector<Link> links;     // the navigation row, left to right
};

// The list that shows the screen's k-th text (data::experimentTexts).
shell::DesignName listName(size_t k);
// The navigation row's buttons, made from the links; font {} is the screen's font.
void addNavigation(std::vector<shell::ControlDef>& rows, const Setup& setup, shell::Font font);

class Experiment : public shell::Screen {
public:
    Experiment(shell::App& app, shell::ScreenId id, shell::ScreenDesign design, Setup setup);

    int litIndex() const { return LitIndex; }
    bool precautionScreen() const { return setup_.arrows > 0; }

protected:
    void bindControls() override;
    // The set-up picture; Kipp has two.
    virtual void bindSetupPicture();
    void load() override;
    void backgroundMouseMove() override { Leave(); }

    void FillLists();
    void ShowHover();
    void Leave();
    void ShowPrecautions();
    void HidePrecautions();

    shell::ListBox* explanation = nullptr;
    shell::ListBox* precautions = nullptr;       // precaution screens only
    shell::Button* showPrecautions = nullptr;    // precaution screens only
    std::vector<shell::ImageBox*> arrows;        // pointing at what the precautions name
    std::vector<shell::ImageBox*> zones;         // the parts of the set-up that light
    std::vector<shell::Label*> partLabels;       // each zone's name, shown while it is lit
    std::vector<shell::Button*> navigation;      // setup's links, in order

    int HoverIndex = 0;
    int LitIndex = -1;

private:
    Setup setup_;
};

}  // namespace experiments
