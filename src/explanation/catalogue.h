// The forty apparatus the program teaches, and the grid of name labels that
// the explanation screen and the drill share.
#pragma once

#include "shell/design.h"

#include <QString>
#include <array>
#include <vector>

namespace explanation {

inline constexpr int ApparatusCount = 40;

struct Apparatus {
    int index;        // 0 … 39: name label i, drill picture i
    const char* name;
    bool proportional;  // set in the proportional face
};

const std::array<Apparatus, ApparatusCount>& ApparatusCatalogue();

inline int FileNo(int index) { return index + 1; }
// Relative to BaseFolder: 器具/k<n>.gif and 説明/s<n>.txt.
QString picturePath(const QString& baseFolder, int index);
QString textPath(const QString& baseFolder, int index);

// The forty name labels Label1(0) … Label1(39): two columns of twenty.
std::vector<shell::ControlDef> nameGrid();

}  // namespace explanation
