// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes.h"

namespace shots {

// Each screen's scenes live beside the others' so that they can grow apart.
void addExplanationScenes(std::vector<Scene>& out);
void addDrillScenes(std::vector<Scene>& out);
void addExperimentScenes(std::vector<Scene>& out);

const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> all = [] {
        std::vector<Scene> v = {{"menu", [](shell::App& app) { return app.openScreen(); }}};
        addExplanationScenes(v);
        addDrillScenes(v);
        addExperimentScenes(v);
        return v;
    }();
    return all;
}

}  // namespace shots
