// SPDX-License-Identifier: GPL-3.0-or-later
#include "gasdrying.h"

#include "shell/app.h"

namespace experiments {

using shell::Kind;

// Eight zones; the two wash bottles share the caption 洗気びん and are told apart only by their index,
// 5 and 6, and their place.
const std::vector<Zone>& gasDryingZones()
{
    // zone Left, Top, Width, Height | label Left, Top, Width, Height
    static const std::vector<Zone> zones = {
        {"スタンド", 3690, 2220, 1860, 3225, 4230, 5595, 1035, 330},
        {"ガスバーナー", 4695, 4170, 540, 1020, 5400, 4515, 1785, 330},
        {"セラミック金網", 4320, 3885, 1275, 330, 5700, 3915, 1830, 330},
        {"丸底フラスコ", 4530, 2700, 825, 1380, 5475, 3405, 1665, 330},
        {"滴下ろうと", 4740, 2040, 360, 1980, 5220, 2190, 1440, 330},  // reaches above the picture
        {"洗気びん", 6675, 3150, 945, 2370, 6435, 2655, 1410, 330},
        {"洗気びん", 8175, 3135, 960, 2370, 7920, 2655, 1410, 330},
        {"集気びん", 9795, 3645, 1080, 1695, 8295, 4425, 1410, 330},
    };
    return zones;
}

Setup gasDryingSetup()
{
    // Two arrows make this a precaution screen; tab order runs from the precautions button (0)
    // through メニュー (1) leftwards to 蒸留 (4), then to the explanation (5).
    return Setup{.arrows = 2,
                 .links = {{"Command2", shell::ScreenId::蒸留, 4},
                           {"Command3", shell::ScreenId::中和滴定, 3},
                           {"Command4", shell::ScreenId::キップの装置, 2},
                           {"Command5", shell::ScreenId::メニュー, 1}}};
}

shell::ScreenDesign gasDryingDesign()
{
    // This design leaves its own font unset, so the navigation row, the part labels and the
    // precautions button all get this font explicitly.
    const shell::Font button{shell::Face::PMincho, 14.25};
    const shell::Font list{shell::Face::Mincho, 12};
    // The precautions list, declared before the explanation, lies over it when shown: it starts at
    // 4890 while the explanation reaches down to 6540.
    shell::ScreenDesign d{
        .caption = "気体の乾燥",
        .width = 11490,
        .height = 7170,
        .back = 0x00FFFF,
        .controls = {
            // Low at the left, over the end of the explanation: the precautions
            // name the burner, the joints, the wash bottles and the flask, which
            // it must leave in sight.
            {.name = PrecautionList, .kind = Kind::List, .left = 105, .top = 4890, .width = 4380, .height = 2250,
             .back = 0x0000FF, .fore = 0xFFFFFF, .font = list, .visible = false, .tab = 14, .accessible = "実験上の注意点"},
            {.name = ExplanationList, .kind = Kind::List, .left = 105, .top = 1680, .width = 3450, .height = 4860,
             .back = 0x000080, .fore = 0xFFFFFF, .font = list, .tab = 5, .accessible = "実験の説明"},
            {.name = PrecautionButton, .kind = Kind::Button, .left = 6225, .top = 6165, .width = 2745, .height = 480,
             .caption = "実験上の注意点", .font = button, .tab = 0},
            {.name = Arrows, .index = 1, .kind = Kind::Image, .left = 5985, .top = 2235, .width = 585, .height = 915,
             .visible = false, .picture = ":/ui/arrow-down.gif", .accessible = "注意する所を指す矢印"},
            {.name = Arrows, .index = 0, .kind = Kind::Image, .left = 3855, .top = 4290, .width = 915, .height = 585,
             .visible = false, .picture = ":/ui/arrow-right.gif", .accessible = "注意する所を指す矢印"},
        },
    };
    addNavigation(d.controls, gasDryingSetup(), button);
    addPartLabels(d.controls, gasDryingZones(), button);
    // The stand (0) lies lowest; its zone, 3690 to 5550 across, takes in the burner, gauze, flask
    // and funnel, which lie above it and take the pointer there.
    addZones(d.controls, gasDryingZones(), {7, 6, 5, 4, 3, 2, 1, 0});
    // The picture goes under every zone; the funnel's zone starts at 2040, above the picture's top
    // at 2100, so its top 60 twips cover the background.
    d.controls.push_back({.name = SetupPicture, .kind = Kind::Image, .left = 3675, .top = 2100, .width = 7230, .height = 3555,
                          .picture = ":/ui/gasdrying.gif", .accessible = "気体の乾燥の装置"});
    return d;
}

}  // namespace experiments
