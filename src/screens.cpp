// Which screens this build has. A screen not listed here cannot be opened yet,
// and the buttons that lead to it do nothing.
#include "shell/app.h"
#include "shell/menu.h"

namespace shell {

std::unique_ptr<Screen> makeScreen(App& app, ScreenId id)
{
    switch (id) {
    case ScreenId::メニュー: return std::make_unique<Menu>(app);
    case ScreenId::説明:
    case ScreenId::ドリル:
    case ScreenId::蒸留:
    case ScreenId::中和滴定:
    case ScreenId::キップの装置:
    case ScreenId::気体の乾燥: break;
    }
    return nullptr;
}

}  // namespace shell
