// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary of a screen's design table: units, colours, fonts and one row per control.
#pragma once

#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

namespace shell {

// Designs keep their positions in twips; the screens assume 15 twips to the pixel.
constexpr int TwipsPerPixel = 15;

// The pixel edge nearest to a position, on a screen drawn at zoom times its
// designed size (less than 1 on a display too small for it). Each edge of a
// control is placed on its own, so that controls that touch in the design
// still touch; an edge on half a pixel (the explanation screen's centring)
// goes to the pixel above / to the left of it.
inline int pixels(double twips, double zoom = 1) { return static_cast<int>(std::ceil(twips / TwipsPerPixel * zoom - 0.5 - 1e-9)); }

struct Colour {
    std::uint32_t rgb = 0;
    bool set = false;
    constexpr Colour() = default;
    constexpr Colour(std::uint32_t value) : rgb(value), set(true) {}  // NOLINT: written as 0xRRGGBB in tables
};

// The colours the screens share.
inline constexpr Colour NameBlue = 0x0000C0;    // an apparatus name at rest
inline constexpr Colour LitRed = 0xFF0000;      // what lights under the pointer
inline constexpr Colour ButtonFace = 0xFF8080;  // every button's face

enum class Face { Default, Mincho, PMincho };  // "ＭＳ 明朝", "ＭＳ Ｐ明朝"

struct Font {
    Face face = Face::Default;
    double points = 0;
    bool bold = false;
};

enum class Kind { Label, Button, List, Image, Frame, PictureBox, Timer };

enum class Align { Left, Centre };

// A control's name in its screen's design table: the column the
// tables are checked against the layout by. A screen names each control it
// works with once, as a constant that both the table's row and the binding
// use, so that a misspelt name does not compile.
struct DesignName {
    const char* text;
    constexpr operator const char*() const { return text; }  // NOLINT: fills a row's name
};

struct ControlDef {
    const char* name = "";      // "Label1"
    int index = -1;             // member of a control array, or -1
    Kind kind = Kind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // twips, relative to the container
    QString caption;
    Colour back;                // label, list, frame, picture box background; button face
    Colour fore;                // text colour
    Font font;                  // Face::Default: the screen's font
    Align align = Align::Left;
    bool transparent = false;   // label: leave what lies below visible
    bool visible = true;
    bool border = false;        // image box: single border
    int tab = -1;               // tab index of buttons and lists
    QString picture;            // built-in picture (resource path) of an image or picture box
    const char* container = nullptr;  // frame name, or nullptr for the screen
    int containerIndex = -1;
    QString accessible;         // name for assistive tools where the caption does not say it
};

struct ScreenDesign {
    QString caption;
    int width = 0, height = 0;  // client area, twips
    Colour back;
    QString backPicture;        // built-in picture drawn from the top-left corner
    Font font;
    // Rows are in stacking order within each container, topmost first. Buttons,
    // lists, frames and picture boxes always lie above labels and image boxes.
    std::vector<ControlDef> controls;
};

}  // namespace shell
