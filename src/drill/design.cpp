// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's design: the prompt, the buttons, the name grid, six pages with
// their pictures and arrows, the two marks, the medal and the two timers.
#include "drill.h"

#include "apparatus/catalogue.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

namespace drill {

using shell::ControlDef;
using shell::Face;
using shell::Kind;

// There is one entry for each apparatus index 0 … 39, each used exactly once, spread over pages 0
// … 5. Left and top are twips inside the page frame, because addPage makes the page their
// container.
const std::array<PagePicture, NameCount>& pageTable()
{
    static const std::array<PagePicture, NameCount> table = {{
        // page, picture, left, top (the size is the picture's own)
        {0, 7, 4605, 3735},   {0, 11, 2700, 735},  {0, 14, 495, 4275},
        {0, 17, 4725, 1680},  {0, 19, 4095, 570},  {0, 23, 3120, 4215},
        {0, 24, 2505, 2010}, {0, 27, 840, 330},
        {1, 1, 4095, 525},   {1, 9, 585, 615},   {1, 12, 570, 3150},
        {1, 20, 3420, 3195}, {1, 31, 2505, 3105}, {1, 35, 2550, 1725},
        {1, 36, 2115, 270},
        {2, 16, 375, 465},   {2, 26, 4410, 660},  {2, 29, 5550, 1170},
        {2, 34, 3135, 735},
        {3, 0, 2790, 4140},  {3, 3, 1860, 615},  {3, 4, 120, 945},
        {3, 13, 4440, 1665},  {3, 18, 4830, 4125}, {3, 21, 4485, 2895},
        {3, 22, 3795, 600},   {3, 32, 3165, 405},
        {4, 2, 5025, 810},    {4, 8, 465, 585},   {4, 15, 2445, 2790},
        {4, 25, 2250, 450},   {4, 30, 3645, 450}, {4, 33, 720, 2685},
        {4, 37, 3570, 3165}, {4, 38, 5220, 3105},
        {5, 5, 375, 420},    {5, 6, 2385, 285},  {5, 10, 3780, 3165},
        {5, 28, 4125, 300},  {5, 39, 480, 2505},
    }};
    return table;
}

namespace {

// The arrows lie above the pictures; where two pictures overlap, the lower
// index lies above (1 over 36, 3 over 4).
void addPage(std::vector<ControlDef>& rows, int page)
{
    // Page p owns arrows 2p (up, back) and 2p + 1 (down, forward), and TurnPage reads the
    // direction from the arrow's parity; page 2's arrows are 4 and 5. They are pushed before the
    // pictures, so they lie above them.
    rows.push_back({.name = PageArrows, .index = 2 * page, .kind = Kind::Image, .left = 5910, .top = 105, .width = 435,
                    .height = 540, .picture = ":/ui/drill-arrow-up.gif", .container = Pages, .containerIndex = page,
                    .accessible = "前のページ"});
    rows.push_back({.name = PageArrows, .index = 2 * page + 1, .kind = Kind::Image, .left = 5910, .top = 5355, .width = 435,
                    .height = 540, .picture = ":/ui/drill-arrow-down.gif", .container = Pages, .containerIndex = page,
                    .accessible = "次のページ"});
    std::vector<PagePicture> pictures;
    for (const PagePicture& p : pageTable())
        if (p.page == page) pictures.push_back(p);
    // Rows go topmost first, so sorting by index puts the lower index above wherever two pictures
    // overlap.
    std::sort(pictures.begin(), pictures.end(), [](auto& a, auto& b) { return a.index < b.index; });
    // A pupil who cannot see the pictures hears what each shows.
    for (const PagePicture& p : pictures) {
        const apparatus::PictureSize& size = apparatus::drillPictureSize(p.index);
        // The size comes from the generated table in pixels and is scaled to twips. The resource
        // name is padded to two digits, so index 5 reads :/drill/a05.gif.
        rows.push_back({.name = Pictures, .index = p.index, .kind = Kind::Image, .left = p.left, .top = p.top,
                        .width = size.width * shell::TwipsPerPixel, .height = size.height * shell::TwipsPerPixel,
                        .picture = QStringLiteral(":/drill/a%1.gif").arg(p.index, 2, 10, QLatin1Char('0')),
                        .container = Pages, .containerIndex = page,
                        .accessible = QString::fromUtf8(apparatus::ApparatusCatalogue()[p.index].name).trimmed()});
    }
}

}  // namespace

shell::ScreenDesign designTable()
{
    // The marks stand on the platform's window colour (white on most desktops).
    const shell::Colour window = QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFF;
    // The two navigation buttons share this 12-point proportional face.
    const shell::Font button{Face::PMincho, 12};

    shell::ScreenDesign d{
        .caption = "器具ドリル",
        .width = 11520,
        .height = 7200,
        .backPicture = ":/ui/background.gif",
        .font = {Face::PMincho, 9},
    };
    // Rows stack in push order, with earlier rows above later ones, which is why the marks and the
    // medal come before the pages.
    auto& rows = d.controls;
    // Topmost first: ○, ×, the medal, then the pages.
    rows.push_back({.name = RightMark, .kind = Kind::Frame, .left = 4410, .top = 2205, .width = 2805, .height = 2805,
                    .back = window, .visible = false});
    // A label's position is relative to its container, so 0, 0 with the frame's own size fills the
    // frame exactly.
    rows.push_back({.name = "Label4", .kind = Kind::Label, .left = 0, .top = 0, .width = 2805, .height = 2805,
                    .caption = "○", .back = window, .fore = 0xFF0000, .font = {Face::Mincho, 140.25, true},
                    .container = RightMark});
    rows.push_back({.name = WrongMark, .kind = Kind::Frame, .left = 4410, .top = 2205, .width = 2805, .height = 2805,
                    .back = window, .visible = false});
    rows.push_back({.name = "Label3", .kind = Kind::Label, .left = 0, .top = 0, .width = 2805, .height = 2805,
                    .caption = "×", .back = window, .fore = 0xFF0000, .font = {Face::Mincho, 150, true},
                    .align = shell::Align::Centre, .container = WrongMark});
    // The box is 3 pixels wider than the medal and 7 pixels shorter: the ribbons' tips are cut.
    rows.push_back({.name = Medal, .kind = Kind::PictureBox, .left = 3930, .top = 1695, .width = 3645, .height = 4395,
                    .back = 0x00FFFF, .visible = false, .picture = ":/ui/medal.gif", .accessible = "金メダル"});
    // All page frames share one place and start hidden. load shows the current one, and TurnPage
    // swaps them.
    for (int page = 0; page < PageCount; ++page)
        rows.push_back({.name = Pages, .index = page, .kind = Kind::Frame, .left = 2520, .top = 900, .width = 6465,
                        .height = 5985, .back = 0x00FFFF, .visible = false});
    // Arrows and pictures follow all the frames and name their page through containerIndex.
    for (int page = 0; page < PageCount; ++page) addPage(rows, page);

    // The tab order puts the menu button (0) before the explanation button (1).
    rows.push_back({.name = ToExplanation, .kind = Kind::Button, .left = 8160, .top = 270, .width = 1350, .height = 480,
                    .caption = "器具説明", .font = button, .tab = 1});
    rows.push_back({.name = ToMenu, .kind = Kind::Button, .left = 9720, .top = 270, .width = 1350, .height = 480,
                    .caption = "メニュー", .font = button, .tab = 0});
    rows.push_back({.name = "Label2", .kind = Kind::Label, .left = 210, .top = 240, .width = 7740, .height = 555,
                    .caption = "名称を器具の絵に合せて下さい", .back = 0x0000FF, .fore = 0xFFFF00,
                    .font = {Face::Mincho, 26.25, true}});
    // The name grid never meets a page. The left column ends at 180 + 2325 = 2505, before the
    // frames' left edge of 2520, and the right column starts at 9000, past their right edge of
    // 2520 + 6465 = 8985.
    for (ControlDef& name : apparatus::nameGrid()) rows.push_back(name);

    // Timers have no place on the screen; the drill starts and stops them through their interval.
    rows.push_back({.name = CompletionTimer, .kind = Kind::Timer});
    rows.push_back({.name = MarkTimer, .kind = Kind::Timer});
    return d;
}

}  // namespace drill
