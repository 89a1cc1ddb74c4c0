#include "scenes.h"

#include <QApplication>

namespace shots {

const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> all = {
        {"menu", [](shell::App& app) { return app.openScreen(); }},
    };
    return all;
}

}  // namespace shots
