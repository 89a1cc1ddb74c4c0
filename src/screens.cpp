// Which screens this build has. A screen whose maker returns nullptr cannot be
// opened yet, and the buttons that lead to it do nothing.
#include "shell/app.h"
#include "shell/menu.h"

namespace explanation { std::unique_ptr<shell::Screen> makeExplanation(shell::App& app); }
namespace drill { std::unique_ptr<shell::Screen> makeDrill(shell::App& app); }
namespace experiments { std::unique_ptr<shell::Screen> makeExperiment(shell::App& app, shell::ScreenId id); }

namespace shell {

std::unique_ptr<Screen> makeScreen(App& app, ScreenId id)
{
    switch (id) {
    case ScreenId::メニュー: return std::make_unique<Menu>(app);
    case ScreenId::説明: return explanation::makeExplanation(app);
    case ScreenId::ドリル: return drill::makeDrill(app);
    case ScreenId::蒸留:
    case ScreenId::中和滴定:
    case ScreenId::キップの装置:
    case ScreenId::気体の乾燥: return experiments::makeExperiment(app, id);
    }
    return nullptr;
}

}  // namespace shell
