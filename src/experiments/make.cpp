#include "shell/app.h"

namespace experiments {

// Not built yet.
std::unique_ptr<shell::Screen> makeExperiment(shell::App&, shell::ScreenId) { return nullptr; }

}  // namespace experiments
