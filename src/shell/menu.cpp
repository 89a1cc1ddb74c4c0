// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu.h"

#include "app.h"

namespace shell {

namespace {
// The same constants name the buttons in the design table and in bindControls, so the two cannot
// drift apart and leave a bind asking for a name the table lacks.
constexpr DesignName ToExplanation{"Command1"}, ToDrill{"Command2"}, ToExperiments{"Command3"}, Quit{"Command4"};
}  // namespace

ScreenDesign Menu::designTable()
{
    const Font button{Face::Mincho, 14.25};
    // The tab indices 1, 2, 4, 3 make Tab go from the explanation button to the drill button, then
    // to quit, then to experiments. focusFirst starts on the explanation button, the lowest index.
    // The experiments button alone is drawn in the proportional face.
    return {
        .caption = "メニュー",
        .width = 11520,
        .height = 7200,
        .back = 0x00FFFF,
        .font = {Face::PMincho, 9},
        .controls = {
            {.name = ToExplanation, .kind = Kind::Button, .left = 9270, .top = 3300, .width = 1710, .height = 540,
             .caption = "器具の説明", .font = button, .tab = 1},
            {.name = ToDrill, .kind = Kind::Button, .left = 9270, .top = 4215, .width = 1710, .height = 540,
             .caption = "器具ドリル", .font = button, .tab = 2},
            {.name = ToExperiments, .kind = Kind::Button, .left = 9270, .top = 5085, .width = 1710, .height = 540,
             .caption = "実 験 装 置", .font = {Face::PMincho, 14.25}, .tab = 4},
            {.name = Quit, .kind = Kind::Button, .left = 9270, .top = 5985, .width = 1710, .height = 540,
             .caption = "終　　　了", .font = button, .tab = 3},
            {.name = "Label1", .kind = Kind::Label, .left = 2085, .top = 435, .width = 7335, .height = 1245,
             .caption = "ヴェルミナス", .back = 0x0000FF, .fore = 0xFFFFFF, .font = {Face::PMincho, 60}, .align = Align::Centre},
            {.name = "Image1", .kind = Kind::Image, .left = 2445, .top = 1935, .width = 6510, .height = 5025,
             .picture = ":/ui/menu-desiccator.gif", .accessible = "デシケーター"},
        },
    };
}

Menu::Menu(App& app) : Screen(app, ScreenId::メニュー, designTable()) {}

// Each handler runs inside Screen::guarded when it is reached through routeClick, so a
// DataFileError thrown while switching screens goes to the app's failure path rather than escaping
// the event loop.
void Menu::bindControls()
{
    bind(toExplanation, ToExplanation);
    bind(toDrill, ToDrill);
    bind(toExperiments, ToExperiments);
    bind(quit, Quit);
    toExplanation->onClick = [this] { app().SwitchScreen(ScreenId::説明); };
    toDrill->onClick = [this] { app().SwitchScreen(ScreenId::ドリル); };
    toExperiments->onClick = [this] { app().SwitchScreen(ScreenId::蒸留); };
    quit->onClick = [this] { app().ExitProgram(); };
}

}  // namespace shell
