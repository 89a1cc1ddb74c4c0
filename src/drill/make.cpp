/*
 * Makes the drill screen for an app, with its installed devices.
 */
#include "drill.h"
#include "shell/app.h"

namespace drill {

std::unique_ptr<shell::Screen> makeDrill(shell::App& app) { return std::make_unique<Drill>(app); }

}  // namespace drill
