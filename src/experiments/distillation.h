// SPDX-License-Identifier: GPL-3.0-or-later
// 蒸留: a distillation set-up, with precautions and five arrows.
#pragma once

#include "experiment.h"

namespace experiments {

const std::vector<Zone>& distillationZones();
Setup distillationSetup();
shell::ScreenDesign distillationDesign();

}  // namespace experiments
