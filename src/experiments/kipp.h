// SPDX-License-Identifier: GPL-3.0-or-later
// キップの装置: Kipp's apparatus and a gas-collecting bottle, with a stopcock
// button that swaps the closed and the open picture of the same set-up.
#pragma once

#include "experiment.h"

namespace experiments {

inline constexpr shell::DesignName CockButton{"Command1"};

const std::vector<Zone>& kippZones();
Setup kippSetup();
shell::ScreenDesign kippDesign();

class Kipp : public Experiment {
public:
    using Experiment::Experiment;
    int cockOpen() const { return CockOpen; }

protected:
    void bindControls() override;
    void bindSetupPicture() override;
    void load() override;
    void ToggleCock();

private:
    shell::Button* cockButton = nullptr;
    shell::ImageBox* closedCock = nullptr;  // the set-up as it opens
    shell::ImageBox* openCock = nullptr;
    int CockOpen = 0;  // 0 closed, 1 open
};

}  // namespace experiments
