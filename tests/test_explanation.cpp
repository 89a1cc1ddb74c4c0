// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation screen driven like a pupil drives it: the pointer light, showing
// an apparatus from its two data files, centring, switching, and failing files.
#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "explanation/explanation.h"
#include "shell/app.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QHash>
#include <QScopeGuard>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include "shell/files.h"
#include "formats/codepage932.h"

using namespace shell;
using explanation::Explanation;
using testing::centre;
using testing::inside;

namespace {

// Colours the checks compare against: Name is an unlit name's ground, Lit a lit name's ground,
// Yellow the lines of the background and Cyan its central field.
const QColor Name(0x0000C0), Lit(0xFF0000), Yellow(0xFFFF00), Cyan(0x00FFFF);

using testing::gif;

// Encodes by the program's own decoding table, read backwards (a Qt without
// ICU, as on Windows, has no encoder).
QByteArray cp932(const QStringList& lines)
{
    // Builds a reverse table by decoding every single byte from 0x20 to 0xDF and every lead/trail
    // pair in 0x81–0xFC by 0x40–0xFC. Single bytes come first, and the first sequence that decodes
    // to a given character is kept, so a character two encodings share gets the shorter one.
    static const QHash<QChar, QByteArray> table = [] {
        QHash<QChar, QByteArray> t;
        auto add = [&](QByteArray bytes) {
            const QString s = formats::decodeCp932(bytes);
            // Sequences that decode to nothing or to more than one character are left out, so only
            // exact one-character round trips enter the table.
            if (s.size() == 1 && !t.contains(s[0])) t.insert(s[0], bytes);
        };
        for (int b = 0x20; b <= 0xDF; ++b) add(QByteArray(1, char(b)));
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail) add(QByteArray(1, char(lead)) + char(trail));
        return t;
    }();
    QByteArray out;
    for (const QString& l : lines) {
        // A character with no entry is written as "?", so the file still reads but that character
        // is lost; every line, the last included, ends in CR LF.
        for (QChar c : l) out += table.value(c, "?");
        out += "\r\n";
    }
    return out;
}

// Indices count from zero and file numbers from one: picture(6) is "器具/k7.gif" and text(6) is
// "説明/s7.txt", which is the name stalledFile watches for.
QString picture(int index) { return QStringLiteral("器具/k%1.gif").arg(index + 1); }
QString text(int index) { return QStringLiteral("説明/s%1.txt").arg(index + 1); }

Explanation& explanationOf(testing::TestApp& t)
{
    // The shell's current screen is expected to be the explanation screen here; a screen of any
    // other class fails the assertion.
    auto* s = dynamic_cast<Explanation*>(t.screen());
    Q_ASSERT(s);
    return *s;
}

Explanation& open(testing::TestApp& t)
{
    t.open(ScreenId::説明);
    return explanationOf(t);
}

// The indices of the names whose background is lit.
QList<int> lit(Explanation& s)
{
    QList<int> out;
    for (int i = 0; i < apparatus::ApparatusCount; ++i) {
        const QColor c = s.label("Label1", i).backColour();
        if (c == Lit) out << i;
        else if (c != Name) qWarning("Label1(%d) has a third colour", i);
    }
    return out;
}

// Pixel rectangle of name i: the first twenty in the left column at x 12, the rest in the right
// column at x 600, twenty pixels per row from y 60. For example, cell(19) is (12, 440, 155, 19)
// and cell(20) is (600, 60, 155, 19), so each cell leaves a one-pixel strip under it.
QRect cell(int i) { return {i < 20 ? 12 : 600, 60 + 20 * (i % 20), 155, 19}; }

}  // namespace

// Each slot that opens a screen builds its own TestApp, and most also build a Fixture, so no state
// carries between slots.
class ExplanationTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueAndFiles();
    void design();
    void backgroundPicture();
    void lightFollowsPointer();
    void lightOverPictureAndList();
    void clickBeforeAnyMove();
    void reclickReloadsBothFiles();
    void centring_data();
    void centring();
    void texts_data();
    void texts();
    void switchingAwayAndBackStartsEmpty();
    void everyApparatusFromTheBuiltData();
    void failingFile_data();
    void failingFile();
    void stalledFile();
};

void ExplanationTest::catalogueAndFiles()
{
    using namespace apparatus;
    // The catalogue has forty entries; FileNo is one more than the index, and only entries 8 and
    // 34 are proportional, which design() checks again through the font family.
    QCOMPARE(int(ApparatusCatalogue().size()), 40);
    QFile names(VERMINAS_SOURCE_DIR "/tools/apparatus-names.txt");
    QVERIFY(names.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(names.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < 40; ++i) {
        const Apparatus& a = ApparatusCatalogue()[i];
        QCOMPARE(FileNo(i), i + 1);
        // Names are compared trimmed because entry 34 keeps a leading blank, checked exactly just
        // below.
        QCOMPARE(QString::fromUtf8(a.name).trimmed(), expected[i].trimmed());
        QCOMPARE(a.proportional, i == 8 || i == 34);
    }
    QCOMPARE(QString::fromUtf8(ApparatusCatalogue()[34].name), QStringLiteral(" リービッヒ冷却器"));  // one half-width blank
    QCOMPARE(data::picturePath("/b", 0), QStringLiteral("/b/器具/k1.gif"));
    QCOMPARE(data::textPath("/b", 0), QStringLiteral("/b/説明/s1.txt"));
    QCOMPARE(data::picturePath("/b", 9), QStringLiteral("/b/器具/k10.gif"));
    QCOMPARE(data::textPath("/b", 39), QStringLiteral("/b/説明/s40.txt"));
}

void ExplanationTest::design()
{
    testing::TestApp t;
    Explanation& s = open(t);
    QCOMPARE(s.windowTitle(), QStringLiteral("器具説明"));
    QCOMPARE(s.size(), QSize(768, 480));
    for (int i = 0; i < 40; ++i) {
        Label& l = s.label("Label1", i);
        QCOMPARE(l.geometry(), cell(i));  // exactly its navy cell
        QCOMPARE(l.caption(), QString::fromUtf8(apparatus::ApparatusCatalogue()[i].name));
        QCOMPARE(QFontInfo(l.font()).family(), QString(i == 8 || i == 34 ? "IPAPMincho" : "IPAMincho"));
    }
    // Top is in twips, fifteen to a pixel: 6600 / 15 = 440 is cell(19)'s y and 900 / 15 = 60 is
    // cell(20)'s y.
    QCOMPARE(s.label("Label1", 19).Top(), 6600.0);
    QCOMPARE(s.label("Label1", 20).Top(), 900.0);
    QCOMPARE(s.label("Label2").caption(), QStringLiteral("説明する器具を指定して下さい"));
    QCOMPARE(s.label("Label2").geometry(), QRect(17, 15, 516, 37));
    QCOMPARE(s.button("Command1").caption(), QStringLiteral("器具ドリル"));
    QCOMPARE(s.button("Command1").geometry(), QRect(544, 18, 90, 32));
    QCOMPARE(s.button("Command2").caption(), QStringLiteral("メニュー"));
    QCOMPARE(s.button("Command2").geometry(), QRect(648, 18, 90, 32));
    QVERIFY(s.image("Image1").isHidden());
    QVERIFY(s.list("List1").isHidden());
    QCOMPARE(s.list("List1").font().pixelSize(), 13);  // the screen's font
    QCOMPARE(s.list("List1").pos(), QPoint(379, 139));
    // Stacking, topmost first; the children of a widget are listed bottom first.
    const QObjectList z = s.children();
    const QList<QWidget*> stack = {&s.button("Command2"), &s.button("Command1"), &s.list("List1"), &s.label("Label2"),
                                   &s.image("Image1"), &s.label("Label1", 39), &s.label("Label1", 20), &s.label("Label1", 0)};
    // The stack list runs topmost first while children() runs bottom first, so each widget must
    // sit at a higher child index than the one after it.
    for (qsizetype i = 1; i < stack.size(); ++i) QVERIFY(z.indexOf(stack[i - 1]) > z.indexOf(stack[i]));
    const Explanation::State fresh = s.state();
    QCOMPARE(fresh.ShownNo, 0);
    // The empty picture box in twips: 2520 / 15 = 168, 915 / 15 = 61, 3180 / 15 = 212 and 5925 /
    // 15 = 395. This is the pixel box that everyApparatusFromTheBuiltData checks each picture
    // against.
    QCOMPARE((QList<int>{fresh.BoxLeft, fresh.BoxTop, fresh.BoxWidth, fresh.BoxHeight}), (QList<int>{2520, 915, 3180, 5925}));
    QCOMPARE(fresh.HoverIndex, 0);
    QCOMPARE(fresh.LitIndex, -1);

    // The rendered screen: names on #0000C0 inside yellow lines, banner, cyan field.
    const QImage shot = testing::grab(s);
    // Samples two pixels inside each cell's right edge at mid-height, expecting the label's own
    // ground there.
    for (int i : {0, 1, 19, 20, 39}) QCOMPARE(shot.pixelColor(cell(i).right() - 2, cell(i).center().y()), Name);
    for (QPoint p : {QPoint(11, 60), QPoint(100, 79), QPoint(167, 100), QPoint(599, 100), QPoint(700, 439), QPoint(755, 300),
                     QPoint(383, 59), QPoint(383, 459)})
        QCOMPARE(shot.pixelColor(p), Yellow);
    QCOMPARE(shot.pixelColor(14, 30), QColor(0x0000FF));   // title band
    QCOMPARE(shot.pixelColor(530, 49), QColor(0x0000FF));  // the banner's own ground
    QCOMPARE(shot.pixelColor(383, 300), Cyan);
    QCOMPARE(shot.pixelColor(600, 25), QColor(0xFF8080));

    // Focus starts on Command1, the list being hidden; Tab stays on the buttons.
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // With List1 hidden, only the two buttons take the focus, so two presses of Tab come back to
    // Command1.
    QCOMPARE(QApplication::focusWidget(), &s.button("Command1"));
    testing::key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &s.button("Command2"));
    testing::key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &s.button("Command1"));
}

// Every pixel of the background against its table of lines, cells and fields.
void ExplanationTest::backgroundPicture()
{
    const QImage bg = QImage(":/ui/background.gif").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bg.size(), QSize(768, 480));
    // The tests run in order, so a pixel takes the first colour that matches: the cyan field, then
    // the yellow frame rows, the frame columns, the column separators, the strips every twenty
    // rows from 79 to 439, the navy columns, and finally blue. For example, (80, 79) is in a
    // column with (79 − 79) % 20 = 0, so it is yellow: the strip that lightFollowsPointer moves
    // onto.
    auto expected = [](int x, int y) -> QRgb {
        const bool inColumn = (x >= 11 && x <= 167) || (x >= 599 && x <= 755);
        if (y >= 60 && y <= 458 && x >= 168 && x <= 598) return 0x00FFFF;
        if ((y == 10 || y == 59 || y == 459) && x >= 11 && x <= 755) return 0xFFFF00;
        if ((x == 11 || x == 755) && y >= 10 && y <= 459) return 0xFFFF00;
        if ((x == 167 || x == 599) && y >= 59 && y <= 459) return 0xFFFF00;
        if (inColumn && y >= 79 && y <= 439 && (y - 79) % 20 == 0) return 0xFFFF00;
        if (inColumn && y >= 60 && y <= 458) return 0x000080;
        return 0x0000FF;
    };
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 768; ++x)
            if ((bg.pixel(x, y) & 0xFFFFFF) != expected(x, y) && wrong++ < 5) qWarning("background pixel %d,%d", x, y);
    QCOMPARE(wrong, 0);
}

void ExplanationTest::lightFollowsPointer()
{
    testing::TestApp t;
    Explanation& s = open(t);
    struct Step {
        const char* where;
        QPoint at;
        QList<int> lit;
    };
    // Each step is a single move event, and the expected lit list is checked after it. The order
    // matters: each step's result depends on what the one before it left lit.
    const QList<Step> steps = {
        {"background first", {383, 300}, {}},
        {"first name", cell(0).center(), {0}},
        {"strip below it", {80, 79}, {}},
        {"next name", cell(1).center(), {1}},
        {"straight on to the next, no strip", cell(2).topLeft() + QPoint(3, 0), {2}},
        {"banner keeps it", {100, 30}, {2}},
        {"button keeps it", {600, 30}, {2}},
        {"title band puts it out", {300, 55}, {}},
        {"right column", cell(39).center(), {39}},
        {"line between columns and field", {599, 300}, {}},
        {"last row of left column", cell(19).center(), {19}},
        {"across to the right column", cell(20).center(), {20}},
        {"outer frame line", {755, cell(20).center().y()}, {}},
        {"same name twice", cell(5).center(), {5}},
        {"same name again", cell(5).center() + QPoint(20, 0), {5}},
    };
    for (const Step& step : steps) {
        testing::move(s, step.at);
        QVERIFY2(lit(s) == step.lit, step.where);
    }
    // The pixels agree: the lit name is red, its neighbours stay #0000C0.
    const QImage shot = testing::grab(s);
    QCOMPARE(shot.pixelColor(cell(5).right() - 2, cell(5).center().y()), Lit);
    QCOMPARE(shot.pixelColor(cell(4).right() - 2, cell(4).center().y()), Name);
    QCOMPARE(shot.pixelColor(cell(6).right() - 2, cell(6).center().y()), Name);
    // cell(5).bottom() is 178, so y 179 = 79 + 5 × 20 is the yellow strip under it.
    QCOMPARE(shot.pixelColor(cell(5).right() - 2, cell(5).bottom() + 1), Yellow);
}

void ExplanationTest::lightOverPictureAndList()
{
    testing::Fixture f;
    f.write(picture(30), gif(100, 120));
    f.write(text(30), cp932({"一行目", "二行目"}));
    testing::TestApp t(f.path());
    Explanation& s = open(t);
    // Before anything is shown, the areas of the picture and the list are the background.
    testing::move(s, cell(3).center());
    testing::move(s, {250, 150});
    QCOMPARE(lit(s), QList<int>{});
    testing::move(s, cell(3).center());
    testing::move(s, {450, 200});
    QCOMPARE(lit(s), QList<int>{});

    testing::click(s, cell(30).center());
    // ShownNo counts from one, so clicking cell(30) shows number 31.
    QCOMPARE(s.state().ShownNo, 31);
    QVERIFY(s.image("Image1").isVisible() && s.list("List1").isVisible());
    // The shown list joins the keyboard order: List1, Command1, Command2.
    testing::key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &s.button("Command2"));
    testing::key(s, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &s.list("List1"));
    const QPoint onPicture = centre(s.image("Image1")), onList = centre(s.list("List1"));
    QCOMPARE(s.controlAt(onPicture), &s.image("Image1"));
    testing::move(s, cell(7).center());
    testing::move(s, onPicture);
    QCOMPARE(lit(s), QList<int>{7});
    testing::move(s, onList);
    QCOMPARE(lit(s), QList<int>{7});
    // A click on the list must neither relight a name nor reload the apparatus, so ShownNo stays
    // 31.
    testing::click(s, onList);  // selecting a line changes nothing either
    QCOMPARE(lit(s), QList<int>{7});
    QCOMPARE(s.state().ShownNo, 31);
    // The field around the picture is still the background; the shown name is not marked.
    testing::move(s, {180, 80});
    QCOMPARE(lit(s), QList<int>{});
    QCOMPARE(s.state().LitIndex, -1);
}

// Right after the screen opens under a resting pointer, a click arrives with no
// mouse-move before it. The menu's "器具の説明" lies where Label1(28) will be.
void ExplanationTest::clickBeforeAnyMove()
{
    testing::Fixture f;
    for (int i : {28, 29}) {
        f.write(picture(i), gif(80, 60));
        f.write(text(i), cp932({QString::number(i)}));
    }
    testing::TestApp t(f.path());
    t.app.start();
    Screen& menu = *t.screen();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // (640, 230) falls inside cell(28), which spans x 600–754 and y 220–238. The same point is the
    // menu button that opens this screen.
    const QPoint resting(640, 230);
    testing::move(menu, resting);
    testing::click(menu, resting);
    Explanation& s = explanationOf(t);
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(s.controlAt(resting), &s.label("Label1", 28));
    testing::press(s, resting);
    // The press alone lights nothing; only the release lights name 28 and loads its files.
    QCOMPARE(s.state().LitIndex, -1);  // no move has reached the name
    testing::release(s, resting);
    QCOMPARE(lit(s), QList<int>{28});
    QCOMPARE(s.list("List1").items(), QStringList{"28"});
    // The light follows the pointer from here: the next name alone is lit...
    testing::move(s, cell(29).center());
    QCOMPARE(lit(s), QList<int>{29});
    // ...and after a second click without a move, the background puts it out.
    testing::click(s, cell(28).center() + QPoint(0, 2));
    testing::move(s, {180, 80});
    QCOMPARE(lit(s), QList<int>{});
}

void ExplanationTest::reclickReloadsBothFiles()
{
    testing::Fixture f;
    QStringList lines;
    // Forty lines give the list enough to scroll, so the vertical scroll bar can be left away from
    // the top.
    for (int i = 1; i <= 40; ++i) lines << QStringLiteral("行 %1").arg(i);
    f.write(picture(0), gif(100, 100));
    f.write(text(0), cp932(lines));
    testing::TestApp t(f.path());
    Explanation& s = open(t);
    testing::click(s, cell(0).center());
    ListBox& list = s.list("List1");
    QCOMPARE(list.items(), lines);
    QCOMPARE(list.verticalScrollBar()->value(), 0);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    testing::click(s, list.mapTo(&s, list.visualItemRect(list.item(35)).center()));
    QVERIFY(list.verticalScrollBar()->value() > 0);

    // Changed on disk between the clicks: both files are read again.
    lines.prepend(QStringLiteral("新しい一行目"));
    f.write(picture(0), gif(200, 300));
    f.write(text(0), cp932(lines));
    testing::click(s, cell(0).center());
    QCOMPARE(list.items(), lines);
    QCOMPARE(list.verticalScrollBar()->value(), 0);
    QCOMPARE(list.indexAt(QPoint(5, 3)).row(), 0);  // the first line at the top
    QCOMPARE(s.image("Image1").widget()->size(), QSize(200, 300));
    // A 200-pixel picture is 3000 twips wide, 180 fewer than the box, so Left = 2520 + 90 = 2610.
    // This shows the reload also recentred it.
    QCOMPARE(s.image("Image1").Left(), 2610.0);
    QCOMPARE(s.state().ShownNo, 1);
    QCOMPARE(lit(s), QList<int>{0});
}

void ExplanationTest::centring_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QPoint>("pixel");
    // Worked through for "smaller": 300 pixels is 4500 twips against 5925, so Top = 915 + 1425 / 2
    // = 1627.5. In pixels that is 174 and 108.5, and the expected pixel drops the half. The odd,
    // larger and one-pixel rows do the same for their half pixels.
    QTest::newRow("smaller") << QSize(200, 300) << 2610.0 << 1627.5 << QPoint(174, 108);
    QTest::newRow("exactly the box") << QSize(212, 395) << 2520.0 << 915.0 << QPoint(168, 61);
    QTest::newRow("odd width difference") << QSize(211, 100) << 2527.5 << 3127.5 << QPoint(168, 208);
    // A picture bigger than the box gets a negative offset: 250 pixels is 3750 twips, so Left =
    // 2520 − 570 / 2 = 2235, which is pixel 149. That lies inside the left column of names.
    QTest::newRow("larger") << QSize(250, 400) << 2235.0 << 877.5 << QPoint(149, 58);
    QTest::newRow("one pixel") << QSize(1, 1) << 4102.5 << 3870.0 << QPoint(273, 258);
}

void ExplanationTest::centring()
{
    QFETCH(QSize, size);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QPoint, pixel);
    testing::Fixture f;
    f.write(picture(12), gif(size.width(), size.height()));
    f.write(text(12), cp932({"x"}));
    testing::TestApp t(f.path());
    Explanation& s = open(t);
    testing::click(s, cell(12).center());
    ImageBox& image = s.image("Image1");
    QCOMPARE(image.Left(), left);
    QCOMPARE(image.Top(), top);
    QCOMPARE(image.Width(), size.width() * 15.0);
    QCOMPARE(image.widget()->geometry(), QRect(pixel, size));
    const QImage shot = testing::grab(s);
    // Expects the helper's picture to have this green at its top-left pixel, so the check finds
    // where the picture was actually drawn.
    QCOMPARE(shot.pixelColor(pixel), QColor(0x008000));  // the picture's edge, where it should be
    // The list covers the picture in their shared strip.
    QCOMPARE(s.controlAt({379, 200}), &s.list("List1"));
    // Only a picture wider than the box's 212 pixels reaches left over the names.
    if (size.width() > 212) {
        // Over the names it reaches: the picture lies above them and takes the pointer.
        const QPoint onName(pixel.x() + 3, cell(0).center().y());
        QCOMPARE(shot.pixelColor(onName), QColor(0xFF00FF));
        QCOMPARE(s.controlAt(onName), &image);
        testing::move(s, cell(5).center());
        testing::move(s, {pixel.x() + 3, cell(5).center().y()});
        // The picture behaves like the list here: moving onto it from name 5 keeps name 5 lit.
        QCOMPARE(lit(s), QList<int>{5});
    }
}

void ExplanationTest::texts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    // An empty file gives an empty but visible list, and does not end the program.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("blank lines, indent, no final break")
        << QByteArray("\x88\xEA\r\n\r\n\x81\x40\x93\xF1\r\n\x8E\x4F") << QStringList{"一", "", "　二", "三"};
}

void ExplanationTest::texts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    testing::Fixture f;
    f.write(picture(39), gif(50, 50));
    f.write(text(39), bytes);
    testing::TestApp t(f.path());
    Explanation& s = open(t);
    testing::click(s, cell(39).center());
    QVERIFY(s.list("List1").isVisible());
    QCOMPARE(s.list("List1").items(), items);
    QVERIFY(s.image("Image1").isVisible());
    QCOMPARE(t.endings, 0);
}

void ExplanationTest::switchingAwayAndBackStartsEmpty()
{
    testing::Fixture f;
    f.write(picture(3), gif(60, 60));
    f.write(text(3), cp932({"a"}));
    testing::TestApp t(f.path());
    Explanation& first = open(t);
    testing::click(first, cell(3).center());
    QCOMPARE(first.state().ShownNo, 4);
    // A QPointer becomes null if the old screen is deleted, so the check accepts either a deleted
    // or a hidden screen.
    QPointer<Explanation> old(&first);
    testing::click(first, centre(first.button("Command2")));
    QCOMPARE(t.screen()->id(), ScreenId::メニュー);
    QVERIFY(!old || old->isHidden());  // gone, or hidden until its deletion
    testing::click(*t.screen(), centre(t.screen()->button("Command1")));
    Explanation& again = explanationOf(t);
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(again.image("Image1").isHidden());
    QVERIFY(again.list("List1").isHidden());
    QCOMPARE(lit(again), QList<int>{});
    // A fresh visit starts with nothing shown and nothing lit, whatever the earlier visit showed.
    QCOMPARE(again.state().ShownNo, 0);
    QCOMPARE(again.state().LitIndex, -1);

    // 器具ドリル leads to the drill.
    testing::click(again, centre(again.button("Command1")));
    QCOMPARE(t.screen()->id(), ScreenId::ドリル);
    QCOMPARE(t.endings, 0);
}

// The shipped pictures and texts, through the real screen: every name finds its
// own two files, and every picture stays inside the box.
void ExplanationTest::everyApparatusFromTheBuiltData()
{
    testing::TestApp t;
    Explanation& s = open(t);
    for (int i = 0; i < 40; ++i) {
        testing::click(s, cell(i).center());
        QFile source(QStringLiteral(VERMINAS_SOURCE_DIR "/data/texts/s%1.txt").arg(i + 1));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The build converts these UTF-8 sources to code page 932. The list's first line must
        // equal the source's first line with its line break removed.
        const QString firstLine = QString::fromUtf8(source.readLine()).remove('\n').remove('\r');
        QCOMPARE(s.list("List1").items().value(0), firstLine);
        const QImage k(QStringLiteral(VERMINAS_BUILD_DIR "/器具/k%1.gif").arg(i + 1));
        QCOMPARE(s.image("Image1").widget()->size(), k.size());
        const QRect box(168, 61, 212, 395);
        // Every shipped picture must lie wholly inside the pixel box 168, 61, 212, 395 that
        // design() derives from the twips state.
        QVERIFY2(box.contains(s.image("Image1").widget()->geometry()), qPrintable(QString::number(i)));
    }
    QCOMPARE(t.endings, 0);
}

void ExplanationTest::failingFile_data()
{
    QTest::addColumn<QString>("broken");      // the file that fails
    // A null QByteArray() means the file is removed. QByteArray("…") is not null, so that row
    // writes a file that is not a valid picture.
    QTest::addColumn<QByteArray>("bytes");    // its content, or null: missing
    QTest::addColumn<bool>("shownBefore");    // another apparatus was shown first
    QTest::newRow("missing picture") << picture(6) << QByteArray() << false;
    QTest::newRow("missing picture after another") << picture(6) << QByteArray() << true;
    QTest::newRow("picture not a picture") << picture(6) << QByteArray("GIF89a but no more") << true;
    QTest::newRow("missing text") << text(6) << QByteArray() << false;
    QTest::newRow("missing text after another") << text(6) << QByteArray() << true;
}

void ExplanationTest::failingFile()
{
    QFETCH(QString, broken);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shownBefore);
    testing::Fixture f;
    for (int i : {2, 6}) {
        f.write(picture(i), gif(100, 50));
        f.write(text(i), cp932({QStringLiteral("器具%1").arg(i), "二行目"}));
    }
    if (bytes.isNull()) f.remove(broken);
    else f.write(broken, bytes);
    testing::TestApp t(f.path());
    Explanation& s = open(t);
    if (shownBefore) testing::click(s, cell(2).center());

    // What stands behind the message.
    struct Seen {
        QWidget* over = nullptr;
        QString text;
        QList<int> lit;
        bool pictureVisible = false, listVisible = false;
        QStringList items;
        QRect picture;
    } seen;
    // Wraps the error hook so the screen's state is captured the moment the message appears, and
    // then passed on to the original hook, which fills t.errors and t.endings.
    const auto recordError = t.app.showError;
    t.app.showError = [&](QWidget* over, const QString& title, const QString& message) {
        seen = {over, message, lit(s), s.image("Image1").isVisible(), s.list("List1").isVisible(), s.list("List1").items(),
                s.image("Image1").widget()->geometry()};
        recordError(over, title, message);
    };
    testing::click(s, cell(6).center());

    QCOMPARE(t.endings, 1);
    QCOMPARE(t.app.exitCode(), 1);
    QCOMPARE(seen.over, &s);
    QVERIFY2(seen.text.contains(f.path() + "/" + broken), qPrintable(seen.text));
    // The name clicked is already lit when the message appears, even though its files failed.
    QCOMPARE(seen.lit, QList<int>{6});
    // A failing picture stops before the list is touched, so the list shows what was there before,
    // or stays hidden on a fresh screen.
    if (broken.startsWith("器具")) {
        QVERIFY(!seen.pictureVisible);
        QCOMPARE(seen.listVisible, shownBefore);
        QCOMPARE(seen.items, (shownBefore ? QStringList{"器具2", "二行目"} : QStringList{}));
    } else {
        QVERIFY(seen.pictureVisible);
        // The picture was read before the text failed: 100 × 50 pixels centred gives Left = 2520 +
        // 840 = 3360 twips, pixel 224, and Top = 915 + 2587.5 = 3502.5, pixel 233.
        QCOMPARE(seen.picture, QRect(224, 233, 100, 50));  // the new picture, centred
        QVERIFY(seen.listVisible);
        QCOMPARE(seen.items, QStringList{});
    }
    QCOMPARE(t.screen(), nullptr);  // the program has ended
}

// A text on a file share that stops answering: the window keeps painting while
// it waits, nothing else runs meanwhile, and after the limit the message names
// the file, as for any file that cannot be read.
void ExplanationTest::stalledFile()
{
    testing::Fixture f;
    f.write(picture(6), gif(100, 50));
    f.write(text(6), cp932({"一行目"}));
    DataFileReading& reading = dataFileReading();
    // A copy of the reading hook, so the scope guard can put the real reading back when the slot
    // ends.
    const DataFileReading original = reading;
    // The stand-in blocks until the test lets it go, however long that is.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // Held in a shared pointer and captured by value, so the gate stays alive for as long as the
    // blocked read might still be waiting on it.
    auto gate = std::make_shared<Gate>();
    // Only s7.txt, text(6), waits on the gate; every other path goes straight to the original
    // read.
    reading.read = [gate, read = original.read](const QString& path, qint64 maxBytes) {
        if (path.endsWith("s7.txt")) {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return gate->open; });
        }
        return read(path, maxBytes);
    };
    // The 300 ms limit makes the timeout fire quickly, since the gate stays shut until the scope
    // guard runs.
    reading.limit = std::chrono::milliseconds(300);
    // Restores the hook first, then opens the gate and wakes every waiter, so a held read can
    // finish after the slot has ended.
    auto restore = qScopeGuard([&] {
        reading = original;
        std::lock_guard lock(gate->mutex);
        gate->open = true;
        gate->opened.notify_all();
    });

    testing::TestApp t(f.path());
    Explanation& s = open(t);
    int paints = 0, ticks = 0;
    // Counts paint events reaching the screen and returns false, so each event still reaches the
    // screen.
    struct PaintCounter : QObject {
        int& n;
        explicit PaintCounter(int& n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } counter(paints);
    s.installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &s, [&] {
        ++ticks;
        s.update();
    });
    // A zero-interval timer fires whenever the event loop is free. Nonzero ticks and paints after
    // the click show the loop kept turning and repainting during the wait.
    repaint.start(0);
    testing::click(s, cell(6).center());
    repaint.stop();

    QVERIFY2(ticks > 0 && paints > 0, qPrintable(QStringLiteral("%1 ticks, %2 paints").arg(ticks).arg(paints)));
    QCOMPARE(t.errors.size(), 1);
    QVERIFY2(t.errors[0].contains(f.path() + "/" + text(6)), qPrintable(t.errors[0]));
    // Besides the path, the message must carry the timeout wording, which sets it apart from a
    // file that is simply missing.
    QVERIFY2(t.errors[0].contains("秒待っても読み終わりません"), qPrintable(t.errors[0]));
    QCOMPARE(t.app.exitCode(), 1);
    QCOMPARE(t.screen(), nullptr);
}

VERMINAS_TEST_MAIN(ExplanationTest)
#include "test_explanation.moc"
