// 蒸留: a distillation set-up, with precautions and four arrows.
#pragma once

#include "experiment.h"

#include <memory>

namespace experiments {

const std::vector<Zone>& distillationZones();
shell::ScreenDesign distillationDesign();
std::unique_ptr<shell::Screen> makeDistillation(shell::App& app);

}  // namespace experiments
