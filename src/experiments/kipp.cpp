// SPDX-License-Identifier: GPL-3.0-or-later
#include "kipp.h"

#include "shell/app.h"

namespace experiments {

using shell::Kind;

// Two zones, the apparatus and the collecting bottle; their labels sit above the zones, and the
// first is taller at 360 twips.
const std::vector<Zone>& kippZones()
{
    // zone Left, Top, Width, Height | label Left, Top, Width, Height
    static const std::vector<Zone> zones = {
        {"キップの装置", 6060, 1965, 1815, 3435, 6030, 1350, 1890, 360},
        {"集気びん", 8655, 3825, 1095, 1605, 8610, 3240, 1230, 330},
    };
    return zones;
}

Setup kippSetup()
{
    // No arrows are given, so arrows stays 0 and precautionScreen() is false: the base never binds
    // a precautions list, which this design does not have.
    return Setup{.links = {{"Command2", shell::ScreenId::蒸留, 0},
                           {"Command3", shell::ScreenId::中和滴定, 1},
                           {"Command4", shell::ScreenId::気体の乾燥, 2},
                           {"Command5", shell::ScreenId::メニュー, 3}}};
}

shell::ScreenDesign kippDesign()
{
    const shell::Font button{shell::Face::PMincho, 14.25};
    shell::ScreenDesign d{
        .caption = "キップの装置",
        .width = 11490,
        .height = 7170,
        .back = 0x00FFFF,
        .controls = {
            {.name = CockButton, .kind = Kind::Button, .left = 6600, .top = 6015, .width = 2745, .height = 480,
             .caption = "コックを開く", .font = button, .tab = 7},
            {.name = ExplanationList, .kind = Kind::List, .left = 900, .top = 1635, .width = 4095, .height = 4380,
             .back = 0x000080, .fore = 0xFFFFFF, .font = {shell::Face::Mincho, 12}, .tab = 4, .accessible = "実験の説明"},
        },
    };
    // Buttons and part labels share the 14.25-point PMincho font, as this design sets no font of
    // its own.
    addNavigation(d.controls, kippSetup(), button);
    addPartLabels(d.controls, kippZones(), button);
    addZones(d.controls, kippZones(), {1, 0});
    // Zones and labels lie above both pictures, so a lit zone stays lit across a toggle.
    d.controls.push_back({.name = SetupPicture, .index = 1, .kind = Kind::Image, .left = 6045, .top = 1920, .width = 3735,
                          .height = 3525, .visible = false, .picture = ":/ui/kipp-open.gif",
                          .accessible = "キップの装置（コックを開いたところ）"});
    // The closed picture, index 0 and visible, lies beneath the hidden open one in the same
    // rectangle, so a toggle swaps them in place.
    d.controls.push_back({.name = SetupPicture, .index = 0, .kind = Kind::Image, .left = 6045, .top = 1920, .width = 3735,
                          .height = 3525, .picture = ":/ui/kipp-closed.gif",
                          .accessible = "キップの装置（コックを閉じたところ）"});
    return d;
}

void Kipp::bindControls()
{
    // The base binding calls bindSetupPicture virtually, so this override binds both pictures
    // there.
    Experiment::bindControls();
    bind(cockButton, CockButton);
    cockButton->onClick = [this] { ToggleCock(); };
}

void Kipp::bindSetupPicture()
{
    bind(closedCock, SetupPicture, 0);
    bind(openCock, SetupPicture, 1);
    // Both pictures put the light out, whichever one is showing.
    closedCock->onMouseMove = openCock->onMouseMove = [this] { Leave(); };
}

void Kipp::load()
{
    // This replaces the base load so that each opening starts with the cock closed before the
    // lists are refilled.
    CockOpen = 0;
    FillLists();
}

void Kipp::ToggleCock()
{
    // The caption always names what the next click will do.
    if (CockOpen == 0) {
        closedCock->SetVisible(false);
        openCock->SetVisible(true);
        CockOpen = 1;
        cockButton->setCaption(QStringLiteral("コックを閉じる"));
    } else {
        openCock->SetVisible(false);
        closedCock->SetVisible(true);
        CockOpen = 0;
        cockButton->setCaption(QStringLiteral("コックを開く"));
    }
}

}  // namespace experiments
