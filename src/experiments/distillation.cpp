// SPDX-License-Identifier: GPL-3.0-or-later
#include "distillation.h"

#include "shell/app.h"

namespace experiments {

using shell::Kind;

// The nine hot zones with their label rectangles, built once in a static table; a row's position
// is the index shared by its zone box and its part label, and no row has a picture of its own.
const std::vector<Zone>& distillationZones()
{
    // zone Left, Top, Width, Height | label Left, Top, Width, Height
    static const std::vector<Zone> zones = {
        {"スタンド", 7185, 1875, 1665, 4305, 8385, 4845, 945, 330},  // the middle stand, holding the condenser
        {"リービッヒ冷却器", 6060, 2865, 3810, 1305, 7395, 2730, 2085, 330},
        {"枝付フラスコ", 4740, 2505, 1335, 1785, 5520, 2340, 1635, 330},
        {"セラミック金網", 4290, 4125, 1890, 405, 5985, 4425, 1815, 330},
        {"三脚", 4740, 4455, 1020, 1275, 5880, 4890, 840, 330},
        {"温度計", 5175, 1665, 270, 1380, 5535, 1740, 945, 330},
        {"アダプター", 9855, 3825, 870, 1110, 9510, 3345, 1425, 330},
        {"三角フラスコ", 10095, 4575, 855, 1455, 8235, 5385, 1695, 330},
        {"ガスバーナー", 4935, 4470, 660, 1425, 5730, 5520, 1755, 330},
    };
    return zones;
}

Setup distillationSetup()
{
    // Five arrows make this a precaution screen and match the Arrows rows 0 to 4 in the design;
    // the four links fill the navigation row from left to right.
    return Setup{.arrows = 5,
                 .links = {{"Command2", shell::ScreenId::中和滴定, 12},
                           {"Command3", shell::ScreenId::気体の乾燥, 13},
                           {"Command4", shell::ScreenId::キップの装置, 14},
                           {"Command5", shell::ScreenId::メニュー, 15}}};
}

shell::ScreenDesign distillationDesign()
{
    // Both lists use this font; the buttons and part labels, given font {}, take the design's
    // 14.25-point PMincho.
    const shell::Font list{shell::Face::Mincho, 12};
    // Rows run topmost first, so the precautions list, its button, the explanation and the arrows
    // lie above everything appended after them.
    shell::ScreenDesign d{
        .caption = "蒸留",
        .width = 11490,
        .height = 7170,
        .back = 0x00FFFF,
        .font = {shell::Face::PMincho, 14.25},  // buttons and part names
        .controls = {
            // Below the explanation's first lines and left of the flask: the
            // precautions name the flask, the thermometer, the condenser's hoses
            // and the receiving flask, and must leave them all in sight.
            {.name = PrecautionList, .kind = Kind::List, .left = 525, .top = 5175, .width = 4950, .height = 1965,
             .back = 0x0000FF, .fore = 0xFFFFFF, .font = list, .visible = false, .tab = 11, .accessible = "実験上の注意点"},
            {.name = PrecautionButton, .kind = Kind::Button, .left = 6180, .top = 6405, .width = 2745, .height = 480,
             .caption = "実験上の注意点", .tab = 10},
            {.name = ExplanationList, .kind = Kind::List, .left = 525, .top = 1665, .width = 3240, .height = 4620,
             .back = 0x000080, .fore = 0xFFFFFF, .font = list, .tab = 9, .accessible = "実験の説明"},
            // the receiving flask's open mouth
            {.name = Arrows, .index = 4, .kind = Kind::Image, .left = 9435, .top = 4335, .width = 915, .height = 585,
             .visible = false, .picture = ":/ui/arrow-right.gif", .accessible = "注意する所を指す矢印"},
            {.name = Arrows, .index = 3, .kind = Kind::Image, .left = 7020, .top = 4875, .width = 585, .height = 915,
             .visible = false, .picture = ":/ui/arrow-down.gif", .accessible = "注意する所を指す矢印"},
            {.name = Arrows, .index = 2, .kind = Kind::Image, .left = 9405, .top = 1860, .width = 585, .height = 915,
             .visible = false, .picture = ":/ui/arrow-down.gif", .accessible = "注意する所を指す矢印"},
            {.name = Arrows, .index = 1, .kind = Kind::Image, .left = 4380, .top = 2670, .width = 915, .height = 585,
             .visible = false, .picture = ":/ui/arrow-right.gif", .accessible = "注意する所を指す矢印"},
            {.name = Arrows, .index = 0, .kind = Kind::Image, .left = 3900, .top = 3645, .width = 915, .height = 585,
             .visible = false, .picture = ":/ui/arrow-right.gif", .accessible = "注意する所を指す矢印"},
        },
    };
    // With an empty font, the navigation buttons take the design's font.
    addNavigation(d.controls, distillationSetup(), {});
    addPartLabels(d.controls, distillationZones(), {});
    // The burner (8) goes on top and the stand (0) at the bottom: a point at 7500, 3500 lies in
    // both the condenser's and the stand's zone and reaches the condenser, which lies above.
    addZones(d.controls, distillationZones(), {8, 4, 7, 6, 5, 3, 2, 1, 0});
    // Appended last, the set-up picture lies under every zone, so the pointer over a part of it no
    // zone covers reaches its own handler, which puts the light out.
    d.controls.push_back({.name = SetupPicture, .kind = Kind::Image, .left = 4275, .top = 1620, .width = 6690, .height = 4605,
                          .picture = ":/ui/distillation.gif", .accessible = "蒸留の装置"});
    return d;
}

}  // namespace experiments
