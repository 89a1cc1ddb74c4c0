// SPDX-License-Identifier: GPL-3.0-or-later
#include "titration.h"

#include "shell/app.h"

namespace experiments {

using shell::Kind;

const std::vector<Zone>& titrationZones()
{
    // zone Left, Top, Width, Height | label Left, Top, Width, Height | picture
    static const std::vector<Zone> zones = {
        {"スタンド", 4920, 2265, 2400, 4680, 4995, 1860, 945, 330},
        {"ビュレット", 6060, 1365, 555, 4290, 6690, 1785, 1365, 330},
        {"三角フラスコ", 5895, 5235, 885, 1395, 6870, 5820, 1620, 330},
        // The drill's own drawings of these three, so the two screens agree.
        {"ホールピペット", 8085, 2430, 480, 3375, 7365, 1995, 1875, 330, ":/drill/a29.gif"},
        {"メスフラスコ", 9060, 2640, 945, 2895, 8715, 2100, 1590, 330, ":/drill/a33.gif"},
        {"滴びん", 10365, 3180, 735, 1680, 10245, 2670, 945, 330, ":/drill/a18.gif"},
    };
    return zones;
}

Setup titrationSetup()
{
    return Setup{.links = {{"Command1", shell::ScreenId::蒸留, 3},
                           {"Command2", shell::ScreenId::気体の乾燥, 2},
                           {"Command3", shell::ScreenId::キップの装置, 1},
                           {"Command4", shell::ScreenId::メニュー, 0}}};
}

shell::ScreenDesign titrationDesign()
{
    const shell::Font button{shell::Face::PMincho, 14.25};
    shell::ScreenDesign d{
        .caption = "中和滴定",
        .width = 11490,
        .height = 7170,
        .back = 0x00FFFF,
        .controls = {
            {.name = ExplanationList, .kind = Kind::List, .left = 105, .top = 1290, .width = 4425, .height = 5820,
             .back = 0x000080, .fore = 0xFFFFFF, .font = {shell::Face::Mincho, 12}, .tab = 4, .accessible = "実験の説明"},
        },
    };
    addNavigation(d.controls, titrationSetup(), button);
    addPartLabels(d.controls, titrationZones(), button);
    // What the flask holds, on the ground beside the picture, where the line
    // drawn from the flask ends: inside the picture any place near the flask is
    // the stand's zone. The labels lie above the zones and ignore the pointer.
    const shell::Font note{shell::Face::PMincho, 9};
    d.controls.push_back({.name = "Label3", .index = 0, .kind = Kind::Label, .left = 7590, .top = 5820, .width = 2700,
                          .height = 210, .caption = "シュウ酸水溶液", .fore = 0x1F2D3D, .font = note, .transparent = true});
    d.controls.push_back({.name = "Label3", .index = 1, .kind = Kind::Label, .left = 7590, .top = 6030, .width = 2700,
                          .height = 210, .caption = "＋フェノールフタレイン液", .fore = 0x1F2D3D, .font = note,
                          .transparent = true});
    d.controls.push_back({.name = "Label1", .kind = Kind::Label, .left = 7995, .top = 6255, .width = 3270, .height = 420,
                          .caption = "その他の必要な器具", .back = 0x0000FF, .fore = 0xFFFFFF,
                          .font = {shell::Face::PMincho, 15.75}, .align = shell::Align::Centre});
    addZones(d.controls, titrationZones(), {5, 4, 3, 2, 1, 0});
    d.controls.push_back({.name = SetupPicture, .kind = Kind::Image, .left = 4770, .top = 1365, .width = 2805, .height = 5580,
                          .picture = ":/ui/titration.gif", .accessible = "中和滴定の装置"});
    return d;
}

}  // namespace experiments
