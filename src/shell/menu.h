// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screen.h"

namespace shell {

// The first screen of every run: title, desiccator and four buttons.
class Menu : public Screen {
public:
    explicit Menu(App& app);
    static ScreenDesign designTable();

protected:
    void bindControls() override;

private:
    Button* toExplanation = nullptr;
    Button* toDrill = nullptr;
    Button* toExperiments = nullptr;
    Button* quit = nullptr;
};

}  // namespace shell
