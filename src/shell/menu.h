#pragma once

#include "screen.h"

namespace shell {

// The first screen of every run: title, desiccator and four buttons.
class Menu : public Screen {
public:
    explicit Menu(App& app);
    static ScreenDesign designTable();

protected:
    void click(Control& c) override;
};

}  // namespace shell
