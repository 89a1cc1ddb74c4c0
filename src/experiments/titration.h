// SPDX-License-Identifier: GPL-3.0-or-later
// 中和滴定: a titration set-up and three further pieces of apparatus, each a
// zone with a picture of its own.
#pragma once

#include "experiment.h"

namespace experiments {

const std::vector<Zone>& titrationZones();
Setup titrationSetup();
shell::ScreenDesign titrationDesign();

}  // namespace experiments
