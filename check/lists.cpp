// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists.h"

#include "screens.h"
#include "shell/app.h"
#include "shell/controls.h"
#include "shell/rowtext.h"
#include "shell/screen.h"

#include <QApplication>
#include <QScrollBar>

namespace check {

namespace {

// The listed text of that name, or nullptr.
const screens::ListedText* useOf(const QString& fileName)
{
    for (const screens::ListedText& t : screens::listedTexts())
        if (t.file == fileName) return &t;
    return nullptr;
}

// A bare window holding one list box made exactly as the screen makes it.
class Host : public shell::Screen {
public:
    Host(shell::App& app, shell::ScreenId id, shell::ScreenDesign design) : Screen(app, id, std::move(design)) { build(); }
};

bool isTrailingBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

}  // namespace

ListRoom::ListRoom() : app_(std::make_unique<shell::App>(QString(), screens::make)) {}

ListRoom::~ListRoom()
{
    hosts_.clear();
    app_.reset();
}

bool ListRoom::shows(const QString& fileName) { return useOf(fileName) != nullptr; }

shell::Screen& ListRoom::host(const screens::ListedText& use)
{
    const QString key = QString::number(int(use.screen)) + QLatin1String(use.list);
    auto it = hosts_.find(key);
    if (it != hosts_.end()) return *it->second;

    // The list exactly as its screen's design has it, alone in a window.
    const std::unique_ptr<shell::Screen> real = screens::make(*app_, use.screen);
    shell::ControlDef list;
    for (const shell::ControlDef& d : real->design().controls)
        if (d.kind == shell::Kind::List && d.name == QLatin1String(use.list)) list = d;
    list.left = list.top = 0;
    list.container = nullptr;
    list.visible = true;
    shell::ScreenDesign design{.caption = QStringLiteral("verminas-check"), .width = 11520, .height = 7200,
                               .font = real->design().font, .controls = {list}};
    auto made = std::make_unique<Host>(*app_, use.screen, std::move(design));
    made->show();  // the scroll bar is laid out only in a shown list
    QApplication::processEvents();
    return *hosts_.emplace(key, std::move(made)).first->second;
}

std::vector<Cut> ListRoom::cuts(const QString& fileName, const QStringList& lines)
{
    std::vector<Cut> out;
    const screens::ListedText* use = useOf(fileName);
    if (!use) return out;
    shell::ListBox& list = host(*use).list(use->list);
    list.setItems(lines);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    // Each row's text starts one pixel in from the list's inner edge.
    const int room = list.viewport()->width() - 1;
    const QFont& font = list.font();
    for (int i = 0; i < lines.size(); ++i) {
        // Blanks at the end of a line show nothing, so cutting them loses nothing.
        QString shown = lines[i];
        while (!shown.isEmpty() && isTrailingBlank(shown.back())) shown.chop(1);
        const int width = shell::rowTextWidth(shown, font);
        if (width <= room) continue;
        int column = 1;
        while (column < shown.size() && shell::rowTextWidth(shown.left(column), font) <= room) ++column;
        out.push_back({i, width, room, column});
    }
    list.clear();
    return out;
}

}  // namespace check
