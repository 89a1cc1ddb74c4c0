#include "shell/app.h"

namespace explanation {

// Not built yet.
std::unique_ptr<shell::Screen> makeExplanation(shell::App&) { return nullptr; }

}  // namespace explanation
