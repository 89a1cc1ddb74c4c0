// キップの装置: Kipp's apparatus and a gas-collecting bottle, with a stopcock
// button that swaps the closed and the open picture of the same set-up.
#pragma once

#include "experiment.h"

namespace experiments {

const std::vector<Zone>& kippZones();
Setup kippSetup();
shell::ScreenDesign kippDesign();

class Kipp : public Experiment {
public:
    using Experiment::Experiment;
    int cockOpen() const { return CockOpen; }

protected:
    void load() override;
    void click(shell::Control& c) override;
    void ToggleCock();

private:
    int CockOpen = 0;  // 0 closed, 1 open
};

}  // namespace experiments
