#include "scenes.h"

namespace shots {

void addExperimentScenes(std::vector<Scene>&) {}

}  // namespace shots
