// SPDX-License-Identifier: GPL-3.0-or-later
// 気体の乾燥: a gas made in a heated flask, washed and dried in two bottles and
// collected; with precautions and two arrows.
#pragma once

#include "experiment.h"

namespace experiments {

const std::vector<Zone>& gasDryingZones();
Setup gasDryingSetup();
shell::ScreenDesign gasDryingDesign();

}  // namespace experiments
