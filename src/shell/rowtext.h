// SPDX-License-Identifier: GPL-3.0-or-later
// A list row's text laid out: plain text in the list's font, chemical formulas
// in the carried Latin face with their counts as subscripts. The list draws a
// row and the data checker measures it through this one layout.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace shell {

struct RowPiece {
    QString text;
    bool plain;   // in the list's font, drawn as a row without formulas draws it
    QFont font;   // a formula piece's face and size
    qreal x;      // from the row's text origin
    qreal drop;   // a formula piece's baseline below the row's baseline
};

struct RowLayout {
    std::vector<RowPiece> pieces;  // empty when the row holds no formula
    qreal width = 0;
    bool hasFormula() const { return !pieces.empty(); }
};

// The face formulas are drawn in, registered from the program's resources.
QString formulaFamily();
RowLayout layoutRow(const QString& text, const QFont& font);
// Whole pixels the row's text takes, as the list draws it.
int rowTextWidth(const QString& text, const QFont& font);
// Draws the text in rect (left, vertically centred), as one line.
void drawRowText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font);

}  // namespace shell
