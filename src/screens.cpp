// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"

#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "drill/drill.h"
#include "experiments/distillation.h"
#include "experiments/gasdrying.h"
#include "experiments/kipp.h"
#include "experiments/titration.h"
#include "explanation/explanation.h"
#include "shell/menu.h"

namespace screens {

using shell::ScreenId;

// Each id gets a new screen owned by the caller; 蒸留, 中和滴定 and 気体の乾燥 share Experiment and キップの装置
// uses Kipp, each given its own design and setup.
std::unique_ptr<shell::Screen> make(shell::App& app, ScreenId id)
{
    using namespace experiments;
    switch (id) {
    case ScreenId::メニュー: return std::make_unique<shell::Menu>(app);
    case ScreenId::説明: return std::make_unique<explanation::Explanation>(app);
    case ScreenId::ドリル: return std::make_unique<drill::Drill>(app);
    case ScreenId::蒸留: return std::make_unique<Experiment>(app, id, distillationDesign(), distillationSetup());
    case ScreenId::中和滴定: return std::make_unique<Experiment>(app, id, titrationDesign(), titrationSetup());
    case ScreenId::キップの装置: return std::make_unique<Kipp>(app, id, kippDesign(), kippSetup());
    case ScreenId::気体の乾燥: return std::make_unique<Experiment>(app, id, gasDryingDesign(), gasDryingSetup());
    }
    // An id the switch does not name aborts the program.
    qFatal("no screen %d", int(id));
}

const std::vector<ListedText>& listedTexts()
{
    // Built on the first call and kept for the rest of the run.
    static const std::vector<ListedText> texts = [] {
        std::vector<ListedText> all;
        // Every apparatus text is listed in 説明's Text list first, then each experiment's files in
        // order, file k in the list that listName(k) names.
        for (int i = 0; i < apparatus::ApparatusCount; ++i)
            all.push_back({data::textFile(i), ScreenId::説明, explanation::Explanation::Text});
        for (const data::ExperimentTexts& texts : data::experimentTexts())
            for (qsizetype k = 0; k < texts.files.size(); ++k)
                all.push_back({texts.files[k], texts.screen, experiments::listName(size_t(k))});
        return all;
    }();
    return texts;
}

}  // namespace screens
