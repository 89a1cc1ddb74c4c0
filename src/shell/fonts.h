// SPDX-License-Identifier: GPL-3.0-or-later
// The design's faces and sizes resolved to installed fonts.
#pragma once

#include "design.h"

#include <QFont>
#include <QString>

namespace shell {

// Point sizes become pixel sizes (96 dots per inch) so a screen looks the same
// whatever DPI the display claims.
int pixelSize(double points);
// zoom: the screen's scale (1: as designed); a font the design does not set
// is the fallback, already scaled.
QFont makeFont(const Font& font, const QFont& fallback, double zoom = 1);
// Where the screens' two faces come from, best first.
enum class FontSource {
    Design,     // the design's own faces
    Installed,  // installed faces drawn to the same metrics (IPA Mincho)
    Carried,    // IPA Mincho from the fonts folder beside the program
    Other,      // whatever the system makes of the design's names; it draws Japanese
    None,       // nothing here draws Japanese: every caption would be boxes
};
struct FontSetup {
    FontSource source = FontSource::None;  // the worse of the two faces
    QString mincho, pmincho;               // the families "ＭＳ 明朝" and "ＭＳ Ｐ明朝" are drawn in
};
// The fonts folder beside the program.
QString carriedFontFolder();
// Finds the faces the design's names are drawn in; call once at start.
FontSetup registerFontSubstitutes(const QString& carriedFolder = carriedFontFolder());
// What to tell the user when the source is None, in Japanese and English.
QString missingFontText(const QString& carriedFolder = carriedFontFolder());

}  // namespace shell
