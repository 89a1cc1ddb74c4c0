// 気体の乾燥: a gas made in a heated flask, washed and dried in two bottles and
// collected; with precautions and two arrows.
#pragma once

#include "experiment.h"

#include <memory>

namespace experiments {

const std::vector<Zone>& gasDryingZones();
shell::ScreenDesign gasDryingDesign();
std::unique_ptr<shell::Screen> makeGasDrying(shell::App& app);

}  // namespace experiments
