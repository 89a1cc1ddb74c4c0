#include "shell/app.h"

namespace drill {

// Not built yet.
std::unique_ptr<shell::Screen> makeDrill(shell::App&) { return nullptr; }

}  // namespace drill
