#include "lists.h"

#include "shell/app.h"
#include "shell/controls.h"
#include "shell/screen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScrollBar>

namespace check {

namespace {

using shell::Face;
using shell::ScreenId;

// Where each text is shown. The sizes and fonts are the screens' own; they are
// only used while a screen is not part of the build, otherwise its design is
// read so that the checker always measures what the program shows.
struct ListUse {
    const char* file;  // "s" stands for s1.txt … s40.txt
    ScreenId screen;
    const char* list;
    int width, height;  // twips
    Face face;
    double points;
};

const ListUse uses[] = {
    {"s", ScreenId::説明, "List1", 3285, 3375, Face::PMincho, 9.75},
    {"jouryu1", ScreenId::蒸留, "List1", 3240, 4620, Face::Mincho, 12},
    {"jouryu2", ScreenId::蒸留, "List2", 5250, 1500, Face::Mincho, 12},
    {"chuuwa", ScreenId::中和滴定, "List1", 4425, 5820, Face::Mincho, 12},
    {"kippu", ScreenId::キップの装置, "List1", 4095, 4380, Face::Mincho, 12},
    {"kansou1", ScreenId::気体の乾燥, "List1", 3450, 4860, Face::Mincho, 12},
    {"kansou2", ScreenId::気体の乾燥, "List2", 4380, 1740, Face::Mincho, 12},
};

int useOf(const QString& fileName)
{
    static const QRegularExpression apparatusText(QStringLiteral("^s([1-9]|[1-3][0-9]|40)\\.txt$"));
    if (apparatusText.match(fileName).hasMatch()) return 0;
    for (int i = 1; i < int(std::size(uses)); ++i)
        if (fileName == QLatin1String(uses[i].file) + QLatin1String(".txt")) return i;
    return -1;
}

// A bare window holding one list box made exactly as the screen makes it.
class Host : public shell::Screen {
public:
    Host(shell::App& app, ScreenId id, shell::ScreenDesign design) : Screen(app, id, std::move(design)) { build(); }
};

bool isTrailingBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); }

}  // namespace

ListRoom::ListRoom() : app_(std::make_unique<shell::App>(QString())) {}

ListRoom::~ListRoom()
{
    hosts_.clear();
    app_.reset();
}

bool ListRoom::shows(const QString& fileName) { return useOf(fileName) >= 0; }

shell::Screen& ListRoom::host(int use)
{
    auto it = hosts_.find(use);
    if (it != hosts_.end()) return *it->second;

    const ListUse& u = uses[use];
    shell::ControlDef list{.name = u.list, .kind = shell::Kind::List, .width = u.width, .height = u.height,
                           .back = 0x000080, .fore = 0xFFFFFF, .font = {u.face, u.points}};
    shell::Font screenFont;
    if (std::unique_ptr<shell::Screen> real = shell::makeScreen(*app_, u.screen)) {
        screenFont = real->design().font;
        for (const shell::ControlDef& d : real->design().controls)
            if (d.kind == shell::Kind::List && d.name == QLatin1String(u.list)) list = d;
    }
    list.left = list.top = 0;
    list.container = nullptr;
    list.visible = true;
    shell::ScreenDesign design{.caption = QStringLiteral("verminas-check"), .width = 11520, .height = 7200,
                               .font = screenFont, .controls = {list}};
    auto made = std::make_unique<Host>(*app_, u.screen, std::move(design));
    made->show();  // the scroll bar is laid out only in a shown list
    QApplication::processEvents();
    return *hosts_.emplace(use, std::move(made)).first->second;
}

std::vector<Cut> ListRoom::cuts(const QString& fileName, const QStringList& lines)
{
    std::vector<Cut> out;
    const int use = useOf(fileName);
    if (use < 0) return out;
    shell::ListBox& list = host(use).list(uses[use].list);
    list.setItems(lines);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    // Each row's text starts one pixel in from the list's inner edge.
    const int room = list.viewport()->width() - 1;
    const QFontMetrics fm(list.font());
    for (int i = 0; i < lines.size(); ++i) {
        // Blanks at the end of a line show nothing, so cutting them loses nothing.
        QString shown = lines[i];
        while (!shown.isEmpty() && isTrailingBlank(shown.back())) shown.chop(1);
        const int width = fm.horizontalAdvance(shown);
        if (width <= room) continue;
        int column = 1;
        while (column < shown.size() && fm.horizontalAdvance(shown.left(column)) <= room) ++column;
        out.push_back({i, width, room, column});
    }
    list.clear();
    return out;
}

}  // namespace check
