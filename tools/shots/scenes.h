// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/app.h"

#include <QString>
#include <functional>
#include <vector>

namespace shots {

struct Scene {
    QString name;  // the PNG's file name
    // Starts from the open menu; returns the screen to grab (nullptr: skip).
    std::function<shell::Screen*(shell::App&)> act;
};

const std::vector<Scene>& scenes();

}  // namespace shots
