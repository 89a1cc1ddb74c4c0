// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model on a small screen of its own: routing of the pointer,
// stacking, frames, hidden controls, clicks, the manual drag, focus and fonts.
#include "shell/app.h"
#include "shell/design.h"
#include "shell/fonts.h"
#include "support.h"

#include <QFontInfo>
#include <QRegularExpression>

using namespace shell;
using testing::centre;
using testing::inside;

namespace {

struct Event {
    QString what;  // "move Label1(0)", "background", "click Image1", "down Label1(0) 2", "over Image1 0", "drop Image1 Label1(0)"
};

class Probe : public Screen {
public:
    QStringList log;
    bool dragOnDown = true;

    explicit Probe(App& app) : Screen(app, ScreenId::メニュー, table()) {}

    static ScreenDesign table()
    {
        return {
            .caption = "probe",
            .width = 6000,
            .height = 4500,
            .back = 0x00FFFF,
            .font = {Face::PMincho, 9},
            .controls = {
                {.name = "Command1", .kind = Kind::Button, .left = 3000, .top = 3600, .width = 1200, .height = 450, .caption = "一", .tab = 2},
                {.name = "Command2", .kind = Kind::Button, .left = 4500, .top = 3600, .width = 1200, .height = 450, .caption = "二", .tab = 1},
                {.name = "Command3", .kind = Kind::Button, .left = 1500, .top = 3600, .width = 1200, .height = 450, .caption = "三", .visible = false, .tab = 0},
                {.name = "List1", .kind = Kind::List, .left = 150, .top = 3000, .width = 1200, .height = 1200, .tab = 3},
                {.name = "Frame1", .kind = Kind::Frame, .left = 3000, .top = 150, .width = 1500, .height = 1500, .back = 0xFFFFFF},
                {.name = "Label9", .kind = Kind::Label, .left = 150, .top = 150, .width = 600, .height = 600, .caption = "枠",
                 .container = "Frame1"},
                // Two overlapping labels: Label1(1) lies above Label1(0).
                {.name = "Label1", .index = 1, .kind = Kind::Label, .left = 600, .top = 150, .width = 900, .height = 300, .caption = "上",
                 .back = 0x0000C0, .fore = 0xFFFFFF, .font = {Face::Mincho, 14.25}},
                {.name = "Label1", .index = 0, .kind = Kind::Label, .left = 150, .top = 150, .width = 900, .height = 300, .caption = "下",
                 .back = 0x0000C0, .fore = 0xFFFFFF, .font = {Face::Mincho, 14.25}},
                // A label listed above a button still lies below it.
                {.name = "Label5", .kind = Kind::Label, .left = 4200, .top = 3750, .width = 600, .height = 150, .caption = "x"},
                {.name = "Image2", .kind = Kind::Image, .left = 150, .top = 1500, .width = 900, .height = 900, .visible = false},
                {.name = "Image1", .kind = Kind::Image, .left = 1500, .top = 1500, .width = 900, .height = 900},
            },
        };
    }

protected:
    static QString key(Control& c) { return controlKey(c.name(), c.index()); }
    // Every control logs every event it gets.
    void bindControls() override
    {
        for (Control* c : controls()) {
            c->onClick = [this, c] { log << "click " + key(*c); };
            c->onMouseDown = [this, c](Qt::MouseButton b) {
                log << QStringLiteral("down %1 %2").arg(key(*c)).arg(int(b));
                if (dragOnDown && c->name() == "Label1") beginDrag(*c);
            };
            c->onMouseMove = [this, c] { log << "move " + key(*c); };
            c->onDragOver = [this, c](Control& s, DragState st) { log << QStringLiteral("over %1 %2 %3").arg(key(*c), key(s)).arg(int(st)); };
            c->onDrop = [this, c](Control& s) { log << QStringLiteral("drop %1 %2").arg(key(*c), key(s)); };
        }
    }
    void backgroundMouseMove() override { log << "background"; }
    void backgroundDragDrop(Control& s) override { log << "drop screen " + key(s); }
};

}  // namespace

class ScreenModelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::TestApp> t;
    Probe* p = nullptr;

    Probe& show()
    {
        t = std::make_unique<testing::TestApp>();
        p = new Probe(t->app);
        p->build();
        p->show();
        p->focusFirst();
        if (!QTest::qWaitForWindowExposed(p)) qWarning("not exposed");
        return *p;
    }

private slots:
    void cleanup()
    {
        delete p;
        p = nullptr;
        t.reset();
    }

    void geometryFromTwips()
    {
        Probe& s = show();
        QCOMPARE(s.size(), QSize(400, 300));
        QCOMPARE(s.label("Label1", 0).geometry(), QRect(10, 10, 60, 20));
        // Inside a frame, places are relative to the frame.
        QCOMPARE(s.label("Label9").mapTo(&s, QPoint(0, 0)), QPoint(210, 20));
        // A list's height is trimmed to whole rows.
        ListBox& list = s.list("List1");
        QCOMPARE((list.QWidget::height() - 2 * list.frameWidth()) % list.rowHeight(), 0);
        QVERIFY(list.QWidget::height() <= 80);
    }

    void pointerGoesToTopmostVisibleControlOnly()
    {
        Probe& s = show();
        testing::move(s, inside(s.label("Label1", 1), 5, 5));       // overlap: the upper label
        testing::move(s, inside(s.label("Label1", 0), 2, 5));       // only the lower one here
        testing::move(s, inside(s.label("Label9"), 3, 3));          // inside the frame: not the frame, not the screen
        testing::move(s, inside(s.panel("Frame1"), 70, 70));        // the frame's bare area is the frame's
        testing::move(s, centre(s.image("Image2")));                // hidden image: the screen gets it
        testing::move(s, centre(s.image("Image1")));                // a picture-less image box still takes the pointer
        testing::move(s, inside(s.button("Command1"), 75, 8));      // the button covers Label5, takes the move, ignores it
        testing::move(s, centre(s.list("List1")));
        testing::move(s, {395, 5});
        QCOMPARE(s.log, (QStringList{"move Label1(1)", "move Label1(0)", "move Label9", "move Frame1", "background", "move Image1",
                                     "move List1", "background"}));
    }

    // A control without a handler ignores the event, and the event reaches
    // neither its frame nor the screen.
    void controlWithoutHandlerIgnores()
    {
        Probe& s = show();
        s.dragOnDown = false;
        Label& inFrame = s.label("Label9");
        inFrame.onClick = nullptr;
        inFrame.onMouseDown = nullptr;
        inFrame.onMouseMove = nullptr;
        testing::move(s, inside(inFrame, 3, 3));
        testing::click(s, inside(inFrame, 3, 3));
        QCOMPARE(s.log, QStringList{});
    }

    void clicksOnLabelsAndImages()
    {
        Probe& s = show();
        s.dragOnDown = false;
        testing::click(s, centre(s.image("Image1")));
        testing::click(s, centre(s.label("Label9")));
        // Pressed on one control and released on another: no click.
        testing::press(s, centre(s.image("Image1")));
        testing::release(s, {395, 5});
        QCOMPARE(s.log.filter("click"), (QStringList{"click Image1", "click Label9"}));
        QVERIFY(s.log.contains("down Image1 1"));
    }

    // The second press of a double-click does nothing: it is one click, on
    // every kind of control (and a drag source starts one drag).
    void doubleClickIsOneClick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("label") << "Label9" << -1;
        QTest::newRow("drag source label") << "Label1" << 1;
        QTest::newRow("image") << "Image1" << -1;
        QTest::newRow("button") << "Command1" << -1;
        QTest::newRow("frame") << "Frame1" << -1;
    }
    void doubleClickIsOneClick()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        Probe& s = show();
        const QPoint at = inside(*s.find(name, index), 3, 3);
        auto acts = [&] { return s.log.filter(QRegularExpression("^(down|click|drop) ")); };  // the move in is no act
        testing::click(s, at);
        const QStringList once = acts();
        QVERIFY(!once.isEmpty());
        s.log.clear();
        testing::doubleClick(s, at);
        QCOMPARE(acts(), once);
    }

    void dragSession()
    {
        Probe& s = show();
        Label& source = s.label("Label1", 0);
        const QPoint from = inside(source, 2, 5);
        testing::press(s, from, Qt::RightButton);  // any button starts the drag
        QVERIFY(s.dragging());
        QVERIFY(QGuiApplication::overrideCursor());
        s.log.clear();
        QTest::mouseMove(s.windowHandle(), centre(s.image("Image1")));
        QTest::mouseMove(s.windowHandle(), centre(s.image("Image1")) + QPoint(3, 3));
        QTest::mouseMove(s.windowHandle(), {395, 100});
        QTest::mouseMove(s.windowHandle(), centre(s.image("Image1")));
        testing::release(s, centre(s.image("Image1")), Qt::RightButton);
        QVERIFY(!s.dragging());
        QVERIFY(!QGuiApplication::overrideCursor());
        // No mouse-move reaches a handler during the drag; the screen gets no drag-over.
        QCOMPARE(s.log, (QStringList{"over Image1 Label1(0) 0", "over Image1 Label1(0) 2", "over Image1 Label1(0) 1",
                                     "over Image1 Label1(0) 0", "drop Image1 Label1(0)"}));
    }

    void dropsOnScreenAndOnTheSourceItself()
    {
        Probe& s = show();
        Label& source = s.label("Label1", 0);
        testing::press(s, inside(source, 2, 5));
        testing::release(s, inside(source, 2, 5));  // a click without a move drops on the label itself
        testing::press(s, inside(source, 2, 5));
        QTest::mouseMove(s.windowHandle(), {395, 100});
        testing::release(s, {395, 100});
        testing::press(s, inside(source, 2, 5));
        QTest::mouseMove(s.windowHandle(), centre(s.image("Image2")));  // hidden: the screen lies there
        testing::release(s, centre(s.image("Image2")));
        QCOMPARE(s.log.filter("drop"), (QStringList{"drop Label1(0) Label1(0)", "drop screen Label1(0)", "drop screen Label1(0)"}));
        testing::move(s, inside(source, 3, 5));
        QCOMPARE(s.log.last(), QString("move Label1(0)"));
    }

    void focusTabAndEnter()
    {
        Probe& s = show();
        // Command3 has the lowest tab index but is hidden.
        QCOMPARE(QApplication::focusWidget(), &s.button("Command2"));
        testing::key(s, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &s.button("Command1"));
        testing::key(s, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &s.list("List1"));
        testing::key(s, Qt::Key_Backtab);
        testing::key(s, Qt::Key_Return);
        testing::key(s, Qt::Key_Enter);
        testing::key(s, Qt::Key_Space);
        QCOMPARE(s.log.filter("click"), (QStringList{"click Command1", "click Command1", "click Command1"}));
    }

    void buttonFaceAndFonts()
    {
        Probe& s = show();
        Button& b = s.button("Command1");
        QCOMPARE(testing::pixel(s, b.mapTo(&s, QPoint(10, b.height() / 2))), QColor(0xFF8080));
        QCOMPARE(testing::pixel(s, b.mapTo(&s, QPoint(0, 0))), QColor(Qt::white));  // raised edge
        QCOMPARE(QFontInfo(s.label("Label1", 0).font()).family(), QString("IPAMincho"));
        QCOMPARE(QFontInfo(s.button("Command1").font()).family(), QString("IPAPMincho"));
        QCOMPARE(s.label("Label1", 0).font().pixelSize(), 19);
        QCOMPARE(pixelSize(9.75), 13);
        QCOMPARE(pixelSize(26.25), 35);
        QCOMPARE(pixelSize(140.25), 187);
        QCOMPARE(pixelSize(150), 200);
    }
};

VERMINAS_TEST_MAIN(ScreenModelTest)
#include "test_screen_model.moc"
