// SPDX-License-Identifier: GPL-3.0-or-later
// The texts in 説明: code page 932, lines ended by CR.
#pragma once

#include "codepage932.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace formats {

// A line as a text editor shows it: CR LF, CR alone and LF alone each end one.
enum class LineEnd { CrLf, Cr, Lf, None };
struct RawLine {
    qsizetype begin, end;  // bytes, the ending left out
    LineEnd ending;
};
std::vector<RawLine> splitLines(const QByteArray& bytes);

// The lines of a text as the program reads them: a line ends at CR, and an LF
// right after that CR belongs to the same break; an LF alone ends nothing. A
// last line without a break is still a line; a break at the very end adds no
// empty line.
QStringList decodeLines(const QByteArray& bytes);

}  // namespace formats
