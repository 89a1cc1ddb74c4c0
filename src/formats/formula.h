// SPDX-License-Identifier: GPL-3.0-or-later
// Chemical formulas inside a line of text, found so that they can be drawn as
// a textbook prints them: a Latin face and counts as subscripts.
#pragma once

#include <QString>
#include <vector>

namespace formats {

// A part of a formula: symbols, parentheses and coefficient in one piece, each
// count after a symbol or a closing parenthesis in a piece of its own.
struct FormulaPiece {
    QString text;  // ASCII
    bool count = false;
    bool operator==(const FormulaPiece&) const = default;
};

struct TextRun {
    QString text;  // as written; a formula in ASCII even when written full width
    bool formula = false;
    std::vector<FormulaPiece> pieces;  // a formula's text, cut into pieces
};

// The line cut into runs of plain text and formulas, in order; runs of plain
// text are never empty and never follow each other.
std::vector<TextRun> splitFormulas(const QString& line);

// Whether any run of the line is a formula (the cheap question first).
bool hasFormula(const QString& line);

}  // namespace formats
