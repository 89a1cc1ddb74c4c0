/*
 * Builds the 説明 screen on the heap for the given App.
 */
#include "explanation.h"

#include "shell/app.h"

namespace explanation {

std::unique_ptr<shell::Screen> makeExplanation(shell::App& app) { return std::make_unique<Explanation>(app); }

}  // namespace explanation
