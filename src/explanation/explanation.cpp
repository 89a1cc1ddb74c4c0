// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation.h"

#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "shell/app.h"
#include "shell/files.h"

#include <QPixmap>
#include <cmath>

namespace explanation {

using namespace shell;
using namespace apparatus;

ScreenDesign Explanation::designTable()
{
    const Font button{Face::PMincho, 12};
    ScreenDesign d{
        .caption = "器具説明",
        .width = 11520,
        .height = 7200,
        .back = NameBlue,  // covered entirely by the background picture
        .backPicture = ":/ui/background.gif",
        .font = {Face::PMincho, 9.75},
        // Topmost first; the name labels follow, name 39 above name 0.
        .controls = {
            {.name = ToMenu, .kind = Kind::Button, .left = 9720, .top = 270, .width = 1350, .height = 480,
             .caption = "メニュー", .font = button, .tab = 2},
            {.name = ToDrill, .kind = Kind::Button, .left = 8160, .top = 270, .width = 1350, .height = 480,
             .caption = "器具ドリル", .font = button, .tab = 1},
            // Shares the strip 5685-5700 with the picture box, and covers the picture there.
            {.name = Text, .kind = Kind::List, .left = 5685, .top = 2085, .width = 3285, .height = 3375,
             .back = 0x000000, .fore = 0xFFFFFF, .visible = false, .tab = 0, .accessible = "器具の説明"},
            {.name = "Label2", .kind = Kind::Label, .left = 255, .top = 225, .width = 7740, .height = 555,
             .caption = "説明する器具を指定して下さい", .back = 0x0000FF, .fore = 0xFFFF00,
             .font = {Face::Mincho, 26.25, true}},
            // The picture box; a picture larger than it covers the names it reaches.
            {.name = Picture, .kind = Kind::Image, .left = 2520, .top = 915, .width = 3180, .height = 5925,
             .visible = false},
        },
    };
    for (ControlDef& row : nameGrid()) d.controls.push_back(std::move(row));
    return d;
}

QSize Explanation::pictureBox()
{
    for (const ControlDef& d : designTable().controls)
        if (d.kind == Kind::Image) return {d.width / TwipsPerPixel, d.height / TwipsPerPixel};
    return {};
}

Explanation::Explanation(App& app) : Screen(app, ScreenId::説明, designTable()) {}

void Explanation::bindControls()
{
    bind(names, NameLabels);
    bind(picture, Picture);
    bind(text, Text);
    bind(toDrill, ToDrill);
    bind(toMenu, ToMenu);
    // The picture, the list, the banner and the buttons leave the light as it is.
    for (int i = 0; i < ApparatusCount; ++i) {
        names[i]->onClick = [this, i] { ShowApparatus(i); };
        names[i]->onMouseMove = [this, i] {
            state_.HoverIndex = static_cast<std::int16_t>(i);
            ShowHover();
        };
    }
    toDrill->onClick = [this] { app().SwitchScreen(ScreenId::ドリル); };
    toMenu->onClick = [this] { app().SwitchScreen(ScreenId::メニュー); };
}

void Explanation::load()
{
    // The picture takes the size of every picture loaded into it, so the box is kept apart.
    const ImageBox& box = *picture;
    state_ = State{};
    state_.BoxLeft = static_cast<std::int16_t>(std::lround(box.Left()));
    state_.BoxTop = static_cast<std::int16_t>(std::lround(box.Top()));
    state_.BoxWidth = static_cast<std::int16_t>(std::lround(box.Width()));
    state_.BoxHeight = static_cast<std::int16_t>(std::lround(box.Height()));
}

void Explanation::backgroundMouseMove()
{
    setNameColour(state_.HoverIndex, NameBlue);
    state_.LitIndex = -1;
}

void Explanation::ShowHover()
{
    if (state_.LitIndex == state_.HoverIndex) return;
    if (state_.LitIndex != -1) setNameColour(state_.LitIndex, NameBlue);
    setNameColour(state_.HoverIndex, LitRed);
    state_.LitIndex = state_.HoverIndex;
}

// Both files are read anew on every click, also for the apparatus already shown.
// A file that cannot be read ends the program from inside this handler, over
// the screen as it stands at that moment.
void Explanation::ShowApparatus(int i)
{
    if (state_.ShownNo > 0) setNameColour(state_.ShownNo - 1, NameBlue);
    const int n = FileNo(i);
    setNameColour(i, LitRed);
    // The pointer is on this name even if no mouse-move has said so (a click
    // right after the screen opened under a resting pointer). Counting it as
    // hovered keeps one rule for the light: the next name or the background
    // puts it out, and two names are never lit together.
    state_.HoverIndex = static_cast<std::int16_t>(i);
    ShowHover();

    // Hidden from before the new picture is assigned until it is centred, so it
    // is never seen at the old picture's place or size.
    picture->SetVisible(false);
    picture->setPicture(QPixmap::fromImage(readPicture(data::picturePath(app().BaseFolder(), i))));
    picture->setAccessibleName(QString::fromUtf8(ApparatusCatalogue()[i].name).trimmed());
    CentrePicture();
    picture->SetVisible(true);

    text->SetVisible(true);
    text->clear();  // a text that cannot be read leaves nothing of the last one
    text->setItems(readTextLines(data::textPath(app().BaseFolder(), i)));  // the first line at the top
    state_.ShownNo = static_cast<std::int16_t>(n);
}

// Centres the picture, now at its natural size, on the box. The halves
// are exact, so a position may end in half a twip; the screen model draws such
// a position on the pixel above / to the left. A picture larger than the box
// reaches beyond it equally on both sides.
void Explanation::CentrePicture()
{
    const double W = picture->Width(), H = picture->Height();
    picture->moveTo(state_.BoxLeft + (state_.BoxWidth - W) / 2, state_.BoxTop + (state_.BoxHeight - H) / 2);
}

void Explanation::setNameColour(int index, Colour colour) { names[index]->setBackColour(QColor::fromRgb(colour.rgb)); }

}  // namespace explanation
