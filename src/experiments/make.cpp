/*
 * Picks the experiment screen for a screen id: Kipp is built directly, the other three through
 * their own factories, and any other id yields nullptr.
 */
#include "distillation.h"
#include "gasdrying.h"
#include "kipp.h"
#include "shell/app.h"
#include "titration.h"

namespace experiments {

std::unique_ptr<shell::Screen> makeExperiment(shell::App& app, shell::ScreenId id)
{
    switch (id) {
    case shell::ScreenId::蒸留: return makeDistillation(app);
    case shell::ScreenId::中和滴定: return makeTitration(app);
    case shell::ScreenId::キップの装置: return std::make_unique<Kipp>(app);
    case shell::ScreenId::気体の乾燥: return makeGasDrying(app);
    default: return nullptr;
    }
}

}  // namespace experiments
