// 中和滴定: a titration set-up and three further pieces of apparatus, each a
// zone with a picture of its own.
#pragma once

#include "experiment.h"

#include <memory>

namespace experiments {

const std::vector<Zone>& titrationZones();
shell::ScreenDesign titrationDesign();
std::unique_ptr<shell::Screen> makeTitration(shell::App& app);

}  // namespace experiments
