// SPDX-License-Identifier: GPL-3.0-or-later
// The forty apparatus the program teaches: their names, the sizes of their
// drill pictures, and the grid of name labels that the
// explanation screen and the drill share.
#pragma once

#include "shell/design.h"

#include <QString>
#include <array>
#include <vector>

namespace apparatus {

inline constexpr int ApparatusCount = 40;

// Apparatus i has name label i and drill picture i.
struct Apparatus {
    const char* name;
    bool proportional;  // set in the proportional face
};

const std::array<Apparatus, ApparatusCount>& ApparatusCatalogue();

// The apparatus's number, from 1, as its data files are numbered (data/layout.h).
inline int FileNo(int index) { return index + 1; }

// The drill picture's size in pixels, and whether its ground is opaque cyan
// (otherwise transparent); from tools/apparatus-sizes.tsv, which the art is
// rendered to.
struct PictureSize {
    int width, height;
    bool cyan;
};
const PictureSize& drillPictureSize(int index);

// The forty name labels, index i for apparatus i: two columns of twenty.
inline constexpr shell::DesignName NameLabels{"Label1"};
std::vector<shell::ControlDef> nameGrid();

}  // namespace apparatus
