// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app.h"
#include "fonts.h"

#include <QString>

namespace shell {

// What every process that shows screens sets once its QApplication exists:
// no quitting between two screens, the Fusion style, the Mincho faces, and no
// style pixmap cache (Fusion caches scroll-bar pieces per palette, and every
// list box has a palette of its own, so the cache grew with every screen).
// Returns where the faces came from (None: nothing here draws Japanese).
FontSetup setUpApplication();

// Sets up the application, opens the menu and runs until the program ends.
int runProgram(int argc, char** argv, const ScreenFactory& screens);

}  // namespace shell
