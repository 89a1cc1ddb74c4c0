// SPDX-License-Identifier: GPL-3.0-or-later
// Which list box shows which text, and how much of each line it can show.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace shell {
class App;
class Screen;
}  // namespace shell
namespace screens {
struct ListedText;
}

namespace check {

// A line that the list cuts at its right edge.
struct Cut {
    int line;    // index into the lines given
    int width;   // the line's width in pixels
    int room;    // the pixels the list has for it
    int column;  // the first character, from 1, that is not wholly seen
};

class ListRoom {
public:
    ListRoom();
    ~ListRoom();

    // Whether the program shows a text file of this name in a list.
    static bool shows(const QString& fileName);
    // The lines of the file that its list cuts. The list is filled with all
    // of them first, because a list with more lines than rows has a scroll bar
    // and so less room.
    std::vector<Cut> cuts(const QString& fileName, const QStringList& lines);

private:
    shell::Screen& host(const screens::ListedText& use);

    std::unique_ptr<shell::App> app_;
    std::map<QString, std::unique_ptr<shell::Screen>> hosts_;
};

}  // namespace check
