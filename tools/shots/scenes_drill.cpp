#include "scenes.h"

namespace shots {

void addDrillScenes(std::vector<Scene>&) {}

}  // namespace shots
