#include "scenes.h"

namespace shots {

void addExplanationScenes(std::vector<Scene>&) {}

}  // namespace shots
