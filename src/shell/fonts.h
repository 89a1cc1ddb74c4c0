// The design's faces and sizes resolved to installed fonts.
#pragma once

#include "design.h"

#include <QFont>

namespace shell {

// Point sizes become pixel sizes (96 dots per inch) so a screen looks the same
// whatever DPI the display claims.
int pixelSize(double points);
QFont makeFont(const Font& font, const QFont& fallback);
// Registers installed Mincho faces under the design's face names; call once at start.
void registerFontSubstitutes();

}  // namespace shell
