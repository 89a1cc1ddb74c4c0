// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowtext.h"

#include "formats/formula.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace shell {

namespace {
// The Latin face is drawn larger than the Mincho's size so that its small
// letters stand as high as the Mincho's half-width ones (x-heights 0.459 and
// 0.524 em); counts are about two thirds of that, their baseline lowered by a
// sixth of the row's size, which keeps their ink inside the row.
constexpr double LatinScale = 1.10;
constexpr double CountScale = 0.68;
constexpr double CountDrop = 0.17;

const Qt::Alignment RowAlign = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

QString formulaFamily()
{
    static const QString family = [] {
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/verminas-formula.ttf")));
        return families.isEmpty() ? QStringLiteral("serif") : families.front();
    }();
    return family;
}

RowLayout layoutRow(const QString& text, const QFont& font)
{
    RowLayout out;
    if (!formats::hasFormula(text)) return out;
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QFont latin(formulaFamily());
    latin.setPixelSize(std::max(1, int(std::lround(size * LatinScale))));
    latin.setBold(font.bold());
    QFont count = latin;
    count.setPixelSize(std::max(1, int(std::lround(size * LatinScale * CountScale))));
    const qreal drop = std::round(size * CountDrop);
    const QFontMetricsF plainMetrics(font), latinMetrics(latin), countMetrics(count);

    qreal x = 0;
    for (const formats::TextRun& run : formats::splitFormulas(text)) {
        if (!run.formula) {
            out.pieces.push_back({run.text, true, font, x, 0});
            x += plainMetrics.horizontalAdvance(run.text);
            continue;
        }
        for (const formats::FormulaPiece& piece : run.pieces) {
            const QFont& f = piece.count ? count : latin;
            out.pieces.push_back({piece.text, false, f, x, piece.count ? drop : 0});
            x += (piece.count ? countMetrics : latinMetrics).horizontalAdvance(piece.text);
        }
    }
    out.width = x;
    return out;
}

int rowTextWidth(const QString& text, const QFont& font)
{
    const RowLayout layout = layoutRow(text, font);
    if (!layout.hasFormula()) return QFontMetrics(font).horizontalAdvance(text);
    return int(std::ceil(layout.width - 1e-6));
}

void drawRowText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font)
{
    const RowLayout layout = layoutRow(text, font);
    p.setFont(font);
    if (!layout.hasFormula()) {
        p.drawText(rect, RowAlign | Qt::TextSingleLine, text);
        return;
    }
    // The baseline a centred line of the list's font has.
    const QFontMetricsF fm(font);
    const qreal baseline = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();
    for (const RowPiece& piece : layout.pieces) {
        if (piece.plain) {
            p.setFont(font);
            p.drawText(rect.adjusted(piece.x, 0, 0, 0), RowAlign | Qt::TextSingleLine, piece.text);
        } else {
            p.setFont(piece.font);
            p.drawText(QPointF(rect.left() + piece.x, baseline + piece.drop), piece.text);
        }
    }
    p.setFont(font);
}

}  // namespace shell
