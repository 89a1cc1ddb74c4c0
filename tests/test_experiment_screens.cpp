// SPDX-License-Identifier: GPL-3.0-or-later
// The four experiment screens, driven with pointer and key events through the
// window as a pupil drives them: one table of screens for the shared behaviour
// (the light, the leave reaction, precautions, stacking, focus, files), then
// what only one screen has (the stopcock, the titration's further pictures).
#include "experiments/experiment.h"
#include "experiments/kipp.h"
#include "shell/app.h"
#include "shell/controls.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <climits>
#include <optional>

using namespace shell;
using experiments::Experiment;
using testing::centre;

namespace {

struct Link {
    const char* button;
    ScreenId target;
};

struct Case {
    const char* row;
    ScreenId id;
    QString caption;
    QStringList files;  // List1's, then List2's
    int arrows;
    QStringList tabOrder;  // the visible controls that take the focus, in Tab order from the first
    std::optional<ScreenId> enterLeadsTo;  // where Enter right after opening switches to
    std::vector<Link> links;
    // Zones (from, to) next to or over each other: a move goes straight from a
    // lit `from` into `to`, at a point inside both rectangles when they overlap.
    std::vector<std::pair<int, int>> neighbours;
    // Controls that ignore the pointer besides buttons, lit labels, arrows and List2.
    QStringList alsoIgnoring;
    // Zones (upper, lower) whose overlap the pointer can reach: the upper one lights there.
    std::vector<std::pair<int, int>> overlaps;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"distillation", ScreenId::蒸留, "蒸留", {"jouryu1.txt", "jouryu2.txt"}, 5, {"List1", "Command1", "Command2", "Command3", "Command4", "Command5"}, {},
         {{"Command2", ScreenId::中和滴定}, {"Command3", ScreenId::気体の乾燥}, {"Command4", ScreenId::キップの装置},
          {"Command5", ScreenId::メニュー}},
         {{4, 8}, {8, 4}, {0, 1}, {2, 3}, {2, 5}, {6, 7}, {1, 6}},
         {},
         {{8, 4}, {8, 3}, {1, 0}, {5, 2}, {3, 2}, {7, 6}, {4, 3}, {2, 1}, {3, 1}, {6, 1}}},
        {"titration", ScreenId::中和滴定, "中和滴定", {"chuuwa.txt"}, 0, {"Command4", "Command3", "Command2", "Command1", "List1"}, ScreenId::メニュー,
         {{"Command1", ScreenId::蒸留}, {"Command2", ScreenId::気体の乾燥}, {"Command3", ScreenId::キップの装置},
          {"Command4", ScreenId::メニュー}},
         {{1, 2}, {0, 1}, {2, 0}},
         {"Label1", "Label3"},
         {{1, 0}, {2, 0}, {2, 1}}},
        {"kipp", ScreenId::キップの装置, "キップの装置", {"kippu.txt"}, 0, {"Command2", "Command3", "Command4", "Command5", "List1", "Command1"}, ScreenId::蒸留,
         {{"Command2", ScreenId::蒸留}, {"Command3", ScreenId::中和滴定}, {"Command4", ScreenId::気体の乾燥},
          {"Command5", ScreenId::メニュー}},
         {{0, 1}, {1, 0}},
         {},
         {}},
        {"gasdrying", ScreenId::気体の乾燥, "気体の乾燥", {"kansou1.txt", "kansou2.txt"}, 2, {"Command1", "Command5", "Command4", "Command3", "Command2", "List1"}, {},
         {{"Command2", ScreenId::蒸留}, {"Command3", ScreenId::中和滴定}, {"Command4", ScreenId::キップの装置},
          {"Command5", ScreenId::メニュー}},
         {{3, 4}, {1, 2}, {2, 3}, {0, 3}, {5, 6}},
         {},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 2}, {4, 2}, {4, 3}}},
    };
    return all;
}

const Case& caseNamed(const QString& row)
{
    for (const Case& c : cases())
        if (row == QLatin1String(c.row)) return c;
    qFatal("no such case");
}

int zoneCount(Screen& s)
{
    int n = 0;
    while (s.find("Image2", n)) ++n;
    return n;
}

// What the pointer can change, in one comparable line.
QString look(Screen& s)
{
    auto* e = dynamic_cast<Experiment*>(&s);
    QStringList labels, borders, shown;
    for (int i = 0; i < zoneCount(s); ++i) {
        if (s.label("Label2", i).Visible()) labels << QString::number(i);
        if (s.image("Image2", i).hasBorder()) borders << QString::number(i);
    }
    if (s.find("List2") && s.list("List2").Visible()) shown << "List2";
    for (int j = 0; s.find("Image3", j); ++j)
        if (s.image("Image3", j).Visible()) shown << QStringLiteral("Image3(%1)").arg(j);
    return QStringLiteral("lit %1; labels %2; borders %3; shown %4")
        .arg(e->litIndex())
        .arg(labels.join(','), borders.join(','), shown.join(','));
}

QString litLook(int i, const QString& shown = {})
{
    return QStringLiteral("lit %1; labels %1; borders %1; shown %2").arg(i).arg(shown);
}
const QString Dark = QStringLiteral("lit -1; labels ; borders ; shown ");

QString precautionsShown(const Case& c)
{
    if (!c.arrows) return {};
    QStringList s{"List2"};
    for (int j = 0; j < c.arrows; ++j) s << QStringLiteral("Image3(%1)").arg(j);
    return s.join(',');
}

// A point of the client area where the pointer reaches `target` (nullptr: the
// screen's own background), inside `within` if given, as near its middle as
// can be. Returns (-1, -1) when there is none: the control is covered.
QPoint reach(Screen& s, Control* target, QRect within = {})
{
    QRect area = target ? target->widget()->geometry() : s.rect();
    if (!within.isNull()) area &= within;
    QPoint best(-1, -1);
    int bestDistance = INT_MAX;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QPoint p(x, y);
            if (s.controlAt(p) != target) continue;
            const int d = (p - area.center()).manhattanLength();
            if (d < bestDistance) best = p, bestDistance = d;
        }
    return best;
}

// The colour most of a widget is painted in.
QColor dominantColour(QWidget* w)
{
    const QImage img = w->grab().toImage();
    QHash<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y) & 0xFFFFFF];
    QRgb best = 0;
    for (auto it = count.begin(); it != count.end(); ++it)
        if (it.value() > count.value(best)) best = it.key();
    return QColor(best);
}

QRect zoneRect(Screen& s, int i) { return s.image("Image2", i).geometry(); }

// The lines of a text's UTF-8 source, which the build installs as code page 932.
QStringList sourceLines(const QString& name)
{
    QFile f(QStringLiteral(VERMINAS_SOURCE_DIR "/data/texts/") + name);
    if (!f.open(QIODevice::ReadOnly)) return {"<unreadable>"};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void waitShown(QWidget* w)
{
    if (w && !QTest::qWaitForWindowExposed(w)) qWarning("screen not exposed");
}

// Opens the case's screen the way a pupil does: 蒸留 from the menu, the others
// from 蒸留's navigation row, so a load failure meets the shell's boundary.
// nullptr when the program has ended.
Screen* openByButtons(testing::TestApp& t, const Case& c)
{
    t.app.start();
    Screen* menu = t.screen();
    waitShown(menu);
    testing::click(*menu, centre(menu->button("Command3")));  // 実 験 装 置
    if (c.id != ScreenId::蒸留 && t.screen() && t.screen()->id() == ScreenId::蒸留) {
        Screen* d = t.screen();
        waitShown(d);
        const Case& dc = cases().front();
        for (const Link& l : dc.links)
            if (l.target == c.id) testing::click(*d, centre(d->button(l.button)));
    }
    waitShown(t.screen());
    return t.screen();
}

void addRows(bool precautionScreensOnly = false)
{
    QTest::addColumn<QString>("row");
    for (const Case& c : cases())
        if (!precautionScreensOnly || c.arrows) QTest::newRow(c.row) << QString(c.row);
}

}  // namespace

class ExperimentScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;

    Screen& open(const QString& row)
    {
        t = std::make_unique<testing::TestApp>();
        Screen* s = openByButtons(*t, caseNamed(row));
        if (!s) qFatal("%s did not open: %s", qPrintable(row), qPrintable(t->errors.join(' ')));
        return *s;
    }

private slots:
    void cleanup() { t.reset(); }

    void opening_data() { addRows(); }
    void opening()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        QCOMPARE(s.id(), c.id);
        QCOMPARE(s.windowTitle(), c.caption);
        QCOMPARE(s.size(), QSize(766, 478));
        QVERIFY(t->errors.isEmpty());
        // The lists hold their files' lines in order; only List1 is shown.
        QCOMPARE(s.list("List1").items(), sourceLines(c.files[0]));
        QVERIFY(s.list("List1").Visible());
        if (c.files.size() > 1) {
            QCOMPARE(s.list("List2").items(), sourceLines(c.files[1]));
            QVERIFY(!s.list("List2").Visible());
        }
        QCOMPARE(look(s), Dark);
        // The first in tab order has the focus; Tab goes round the others, skipping hidden List2.
        QStringList order;
        for (int k = 0; k <= c.tabOrder.size(); ++k) {
            auto* focus = dynamic_cast<Control*>(QApplication::focusWidget());
            order << (focus ? focus->name() : QString("?"));
            testing::key(s, Qt::Key_Tab);
        }
        QCOMPARE(order, c.tabOrder + QStringList{c.tabOrder.first()});
        QCOMPARE(dominantColour(s.list("List1").viewport()), QColor(0x000080));
        // Every built-in picture fills its box exactly, at natural size.
        for (Control* ctl : s.controls())
            if (auto* img = dynamic_cast<ImageBox*>(ctl); img && !img->picture().isNull())
                QCOMPARE(img->picture().size() * TwipsPerPixel, QSize(int(img->Width()), int(img->Height())));
    }

    // Every zone lights when the pointer enters it; a move inside it changes
    // nothing; the background, the picture and List1 put the light out.
    void eachZoneLightsAndGoesOut_data() { addRows(); }
    void eachZoneLightsAndGoesOut()
    {
        QFETCH(QString, row);
        Screen& s = open(row);
        const QPoint background = reach(s, nullptr);
        const QPoint picture = reach(s, s.find("Image1", s.find("Image1") ? -1 : 0));  // Kipp: Image1(0)
        const QPoint list1 = reach(s, &s.list("List1"));
        QVERIFY(background.x() >= 0 && picture.x() >= 0 && list1.x() >= 0);
        const int n = zoneCount(s);
        QVERIFY(n >= 2);
        for (int i = 0; i < n; ++i) {
            const QPoint p = reach(s, &s.image("Image2", i));
            QVERIFY2(p.x() >= 0, qPrintable(QStringLiteral("zone %1 is covered everywhere").arg(i)));
            for (QPoint away : {background, picture, list1}) {
                testing::move(s, p);
                QCOMPARE(look(s), litLook(i));
                testing::move(s, p + QPoint(0, 1));
                QCOMPARE(look(s), litLook(i));
                testing::move(s, away);
                QCOMPARE(look(s), Dark);
                testing::move(s, away + QPoint(1, 0));  // again, with nothing lit
                QCOMPARE(look(s), Dark);
            }
        }
        QVERIFY(t->errors.isEmpty());
    }

    // From a lit zone straight into a zone beside or above it: the light moves
    // without going out, and precautions shown are hidden.
    void straightIntoAnotherZone_data() { addRows(); }
    void straightIntoAnotherZone()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        for (auto [from, to] : c.neighbours) {
            testing::move(s, reach(s, &s.image("Image2", from)));
            if (c.arrows) testing::click(s, centre(s.button("Command1")));
            QCOMPARE(look(s), litLook(from, precautionsShown(c)));
            // Where the pointer reaches `to` now, with List2 over part of the set-up.
            const QRect both = zoneRect(s, from) & zoneRect(s, to);
            QPoint p = both.isEmpty() ? QPoint(-1, -1) : reach(s, &s.image("Image2", to), both);
            if (p.x() < 0) p = reach(s, &s.image("Image2", to));  // side by side, or `to` lies below
            QVERIFY(p.x() >= 0);
            testing::move(s, p);
            QCOMPARE(look(s), litLook(to));
            testing::move(s, reach(s, nullptr));
        }
    }

    // Where zones overlap the upper one lights, by the stacking the table gives;
    // every overlap the pointer can reach is in the case's list.
    void upperZoneLights_data() { addRows(); }
    void upperZoneLights()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        for (auto [upper, lower] : c.overlaps) {
            const QRect both = zoneRect(s, upper) & zoneRect(s, lower);
            QVERIFY(!both.isEmpty());
            const QPoint p = reach(s, &s.image("Image2", upper), both);
            QVERIFY2(p.x() >= 0, qPrintable(QStringLiteral("%1 over %2").arg(upper).arg(lower)));
            testing::move(s, p);
            QCOMPARE(look(s), litLook(upper));
            QCOMPARE(reach(s, &s.image("Image2", lower), both), QPoint(-1, -1));
            testing::move(s, reach(s, nullptr));
        }
        const int n = zoneCount(s);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const QRect both = zoneRect(s, a) & zoneRect(s, b);
                if (a == b || both.isEmpty() || reach(s, &s.image("Image2", a), both).x() < 0) continue;
                const bool listed = std::find(c.overlaps.begin(), c.overlaps.end(), std::pair(a, b)) != c.overlaps.end();
                QVERIFY2(listed, qPrintable(QStringLiteral("%1 over %2 is not in the list").arg(a).arg(b)));
            }
    }

    // With a zone lit and any precautions shown, moving over a button, the lit
    // label, an arrow or List2 changes nothing, even where a zone lies below.
    void ignoringControls_data() { addRows(); }
    void ignoringControls()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        for (int lit = 0; lit < zoneCount(s); ++lit) {
            testing::move(s, reach(s, &s.image("Image2", lit)));
            if (c.arrows) testing::click(s, centre(s.button("Command1")));
            const QString before = look(s);
            QCOMPARE(before, litLook(lit, precautionsShown(c)));
            std::vector<Control*> ignoring;
            for (Control* ctl : s.controls())
                if (ctl->widget() && ctl->widget()->isVisible() &&
                    (ctl->kind() == Kind::Button || ctl->is("Label2") || ctl->is("Image3") || ctl->is("List2") ||
                     c.alsoIgnoring.contains(ctl->name())))
                    ignoring.push_back(ctl);
            QVERIFY(ignoring.size() >= 4);
            for (Control* ctl : ignoring) {
                // A shown label or arrow takes the pointer over its whole rectangle,
                // except where something of a higher layer lies: a list or button,
                // an arrow over a label, a part name over the caption label or a note.
                auto above = [&](Control* over) {
                    return over && (over->kind() == Kind::List || over->kind() == Kind::Button ||
                                    (ctl->kind() == Kind::Label && over->is("Image3")) ||
                                    ((ctl->is("Label1") || ctl->is("Label3")) && over->is("Label2")));
                };
                if (ctl->kind() == Kind::Label || ctl->kind() == Kind::Image) {
                    const QRect r = ctl->widget()->geometry();
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x) {
                            Control* over = s.controlAt({x, y});
                            if (over != ctl && !above(over))
                                QFAIL(qPrintable(QStringLiteral("%1 is under %2 at %3,%4")
                                                     .arg(controlKey(ctl->name(), ctl->index()),
                                                          over ? controlKey(over->name(), over->index()) : "the screen")
                                                     .arg(x).arg(y)));
                        }
                }
                // Prefer a point over another zone, where a wrong stacking would show.
                QPoint p(-1, -1);
                for (int z = 0; z < zoneCount(s) && p.x() < 0; ++z)
                    if (z != lit) p = reach(s, ctl, zoneRect(s, z));
                if (p.x() < 0) p = reach(s, ctl);
                if (p.x() < 0) {
                    // Wholly under List2 or a button, which lie above every label.
                    Control* over = s.controlAt(ctl->widget()->geometry().center());
                    QVERIFY2(over && (over->kind() == Kind::List || over->kind() == Kind::Button),
                             qPrintable(controlKey(ctl->name(), ctl->index()) + " is covered"));
                    continue;
                }
                testing::move(s, p);
                QCOMPARE(look(s), before);
            }
            testing::move(s, reach(s, nullptr));
            QCOMPARE(look(s), Dark);
        }
    }

    // The button shows; it never hides. Entering a zone from the dark keeps them.
    void precautionsButton_data() { addRows(true); }
    void precautionsButton()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        Button& button = s.button("Command1");
        QCOMPARE(button.caption(), QString("実験上の注意点"));
        testing::click(s, centre(button));
        testing::click(s, centre(button));
        QCOMPARE(look(s), QStringLiteral("lit -1; labels ; borders ; shown ") + precautionsShown(c));
        QCOMPARE(dominantColour(s.list("List2").viewport()), QColor(0x0000FF));
        testing::move(s, reach(s, &s.image("Image2", 0)));
        QCOMPARE(look(s), litLook(0, precautionsShown(c)));
        testing::move(s, reach(s, &s.image("Image2", 0)) + QPoint(1, 1));
        QCOMPARE(look(s), litLook(0, precautionsShown(c)));
        // Over List2, then onto what it leaves of List1: hidden again.
        testing::move(s, reach(s, &s.list("List2")));
        QCOMPARE(look(s), litLook(0, precautionsShown(c)));
        testing::move(s, reach(s, &s.list("List1")));
        QCOMPARE(look(s), Dark);
        QVERIFY(s.list("List2").items().size() > 0);  // hiding keeps the lines
    }

    void navigation_data() { addRows(); }
    void navigation()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        for (const Link& l : c.links) {
            Screen& s = open(row);
            testing::click(s, centre(s.button(l.button)));
            QVERIFY(t->screen());
            QCOMPARE(t->screen()->id(), l.target);
            int shown = 0;  // the screen left is closed: one window at a time
            for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() && dynamic_cast<Screen*>(w);
            QCOMPARE(shown, 1);
        }
    }

    // Enter goes to the control that has the focus when the screen opens.
    void enterRightAfterOpening_data() { addRows(); }
    void enterRightAfterOpening()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        testing::key(s, Qt::Key_Return);
        if (c.enterLeadsTo) {
            QCOMPARE(t->screen()->id(), *c.enterLeadsTo);
            return;
        }
        QCOMPARE(t->screen(), &s);
        // The list has the focus and does nothing; the precautions button shows them.
        const QString expected = QStringLiteral("lit -1; labels ; borders ; shown ") +
                                 (c.tabOrder.first() == "Command1" ? precautionsShown(c) : QString());
        QCOMPARE(look(s), expected);
        testing::key(s, Qt::Key_Space);  // the button shows, it never toggles
        QCOMPARE(look(s), expected);
    }

    // A list file that cannot be read ends the program with a message naming it,
    // whichever list it is; the screen before is gone and none is left open.
    void missingListFile_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("file");
        for (const Case& c : cases())
            for (const QString& f : c.files) QTest::newRow(qPrintable(f)) << QString(c.row) << f;
    }
    void missingListFile()
    {
        QFETCH(QString, row);
        QFETCH(QString, file);
        testing::Fixture data;
        data.copyBuiltData();
        data.remove(QStringLiteral("説明/") + file);
        t = std::make_unique<testing::TestApp>(data.path());
        openByButtons(*t, caseNamed(row));
        QCOMPARE(t->errors.size(), 1);
        QVERIFY2(t->errors[0].contains(file), qPrintable(t->errors[0]));
        QCOMPARE(t->endings, 1);
        QCOMPARE(t->app.exitCode(), 1);
        QVERIFY(!t->screen());
    }

    // The lines are shown as the file has them, read again at every opening.
    void listsReadAtEveryOpening()
    {
        testing::Fixture data;
        data.copyBuiltData();
        data.write("説明/chuuwa.txt", QByteArray("\x81\x40\x8E\x9A\x89\xBA\x82\xB0\r\n\r\n\x8C\xE3 \r\n"));  // "　字下げ", "", "後 "
        data.write("説明/jouryu2.txt", QByteArray());
        t = std::make_unique<testing::TestApp>(data.path());
        Screen& titration = *openByButtons(*t, caseNamed("titration"));
        QCOMPARE(titration.list("List1").items(), (QStringList{"　字下げ", "", "後 "}));
        data.write("説明/chuuwa.txt", QByteArray("new\r\n"));
        testing::click(titration, centre(titration.button("Command1")));  // 蒸　　留
        Screen& distillation = *t->screen();
        QVERIFY(distillation.list("List2").items().isEmpty());  // an empty file is an empty list, no error
        QVERIFY(QTest::qWaitForWindowExposed(&distillation));
        testing::click(distillation, centre(distillation.button("Command2")));  // 中和滴定
        QCOMPARE(t->screen()->list("List1").items(), QStringList{"new"});
        QVERIFY(t->errors.isEmpty());
    }

    // The shipped texts and part names fit their boxes: a list never scrolls
    // sideways and a label never wraps.
    void textsFitTheirBoxes_data() { addRows(); }
    void textsFitTheirBoxes()
    {
        QFETCH(QString, row);
        const Case& c = caseNamed(row);
        Screen& s = open(row);
        if (c.arrows) testing::click(s, centre(s.button("Command1")));
        QApplication::processEvents();
        for (const char* name : {"List1", "List2"}) {
            if (!s.find(name)) continue;
            ListBox& list = s.list(name);
            QVERIFY(list.count() > 0);
            const QFontMetrics fm(list.font());
            const int room = list.viewport()->width() - 1;  // rows are drawn one pixel in
            for (const QString& line : list.items())
                QVERIFY2(fm.horizontalAdvance(line) <= room,
                         qPrintable(QStringLiteral("%1: \"%2\" is %3 px, the list has %4")
                                        .arg(name, line).arg(fm.horizontalAdvance(line)).arg(room)));
        }
        for (int i = 0; i < zoneCount(s); ++i) {
            Label& l = s.label("Label2", i);
            QVERIFY2(QFontMetrics(l.font()).horizontalAdvance(l.caption()) <= l.width(), qPrintable(l.caption()));
        }
    }

    // The stopcock button swaps the two pictures and offers the other action;
    // the light stays; the next visit starts closed.
    void stopcock()
    {
        Screen& s = open("kipp");
        auto& kipp = dynamic_cast<experiments::Kipp&>(s);
        Button& cock = s.button("Command1");
        auto state = [&] {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(kipp.cockOpen())
                .arg(s.image("Image1", 0).Visible())
                .arg(s.image("Image1", 1).Visible())
                .arg(cock.caption());
        };
        QCOMPARE(state(), QString("0 1 0 コックを開く"));
        testing::move(s, reach(s, &s.image("Image2", 0)));
        testing::click(s, centre(cock));
        QCOMPARE(state(), QString("1 0 1 コックを閉じる"));
        QCOMPARE(look(s), litLook(0));  // zones and labels lie above both pictures
        QCOMPARE(s.controlAt(reach(s, &s.image("Image1", 1))), &s.image("Image1", 1));
        testing::move(s, reach(s, &s.image("Image1", 1)));  // the open picture: the leave reaction
        QCOMPARE(look(s), Dark);
        testing::click(s, centre(cock));
        QCOMPARE(state(), QString("0 1 0 コックを開く"));
        testing::click(s, centre(cock));
        QCOMPARE(state(), QString("1 0 1 コックを閉じる"));
        testing::click(s, centre(s.button("Command2")));  // 蒸　　留, with the stopcock open
        Screen& d = *t->screen();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        testing::click(d, centre(d.button("Command4")));  // back to キップの装置
        Screen& again = *t->screen();
        QCOMPARE(dynamic_cast<experiments::Kipp&>(again).cockOpen(), 0);
        QVERIFY(again.image("Image1", 0).Visible() && !again.image("Image1", 1).Visible());
        QCOMPARE(again.button("Command1").caption(), QString("コックを開く"));
    }

    // The three further pictures stand on the background: between the pipette
    // and the volumetric flask the light goes out; the caption never reacts.
    void titrationFurtherPictures()
    {
        Screen& s = open("titration");
        ImageBox& pipette = s.image("Image2", 3);
        ImageBox& flask = s.image("Image2", 4);
        QVERIFY(!pipette.picture().isNull() && !flask.picture().isNull() && !s.image("Image2", 5).picture().isNull());
        const int y = (pipette.geometry().center().y() + flask.geometry().center().y()) / 2;
        const QPoint gap((pipette.geometry().right() + flask.geometry().left()) / 2, y);
        QCOMPARE(s.controlAt(gap), nullptr);
        testing::move(s, centre(pipette));
        QCOMPARE(look(s), litLook(3));
        testing::move(s, centre(s.label("Label1")));
        QCOMPARE(look(s), litLook(3));
        testing::move(s, gap);
        QCOMPARE(look(s), Dark);
        testing::move(s, centre(flask));
        QCOMPARE(look(s), litLook(4));
        // The lit border frames the picture itself.
        const QImage shot = testing::grab(s);
        QCOMPARE(shot.pixelColor(flask.geometry().topLeft()), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(flask.geometry().bottomRight()), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(s.label("Label2", 4).geometry().topLeft() + QPoint(1, 1)), QColor(0xFF0000));
    }
};

VERMINAS_TEST_MAIN(ExperimentScreensTest)
#include "test_experiment_screens.moc"
