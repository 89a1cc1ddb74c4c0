// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen of the program: the factory runProgram hands to App, and the
// texts the screens show in their lists (the data checker measures them there).
#pragma once

#include "shell/app.h"

#include <QString>
#include <memory>
#include <vector>

namespace screens {

std::unique_ptr<shell::Screen> make(shell::App& app, shell::ScreenId id);

// A text in 説明 and the list box that shows it.
struct ListedText {
    QString file;      // "s1.txt", "jouryu1.txt"
    shell::ScreenId screen;
    const char* list;  // "List1"
};
const std::vector<ListedText>& listedTexts();

}  // namespace screens
