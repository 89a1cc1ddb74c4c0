// SPDX-License-Identifier: GPL-3.0-or-later
// A finger on a tablet's screen: Qt turns touch that no widget takes into
// mouse events, and the drill's manual drag, the buttons and the page arrows
// must answer them exactly as they answer the mouse.
#include "drill_fixture.h"
#include "shell/pictures.h"

#include <QPointingDevice>

namespace {

QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// One finger, each step its own touch event, as a screen reports it.
void touchPress(Screen& s, QPoint p) { QTest::touchEvent(s.windowHandle(), touchScreen()).press(0, p); }
void touchMove(Screen& s, QPoint p) { QTest::touchEvent(s.windowHandle(), touchScreen()).move(0, p); }
void touchRelease(Screen& s, QPoint p) { QTest::touchEvent(s.windowHandle(), touchScreen()).release(0, p); }
void tap(Screen& s, QPoint p)
{
    touchPress(s, p);
    touchRelease(s, p);
}

// A finger drag from a name to a point, in a few steps.
void fingerDrag(Run& r, int i, QPoint to)
{
    const QPoint from = centre(r.name(i));
    touchPress(*r.d, from);
    touchMove(*r.d, from + QPoint(3, 2));
    touchMove(*r.d, (from + to) / 2);
    touchMove(*r.d, to);
    touchRelease(*r.d, to);
}

}  // namespace

class TouchTest : public QObject {
    Q_OBJECT
private slots:
    void fingerDragCarriesTheNameWithIconAndOutline();
    void fingerDropOnTheRightPictureMarksIt_data();
    void fingerDropOnTheRightPictureMarksIt();
    void fingerDropOnAWrongPictureCrossesIt();
    void tapTurnsThePageAndClicksAButton();
    void pressAndHoldOpensNothing();
};

void TouchTest::fingerDragCarriesTheNameWithIconAndOutline()
{
    Run r;
    Drill& d = *r.d;
    const QPoint from = centre(r.name(7));
    touchPress(d, from);
    QVERIFY(d.dragging());
    QCOMPARE(d.litIndex(), 7);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    QVERIFY(cursor);
    QCOMPARE(cursor->pixmap().toImage(), builtinPicture(":/ui/drag-icon.png").toImage());
    touchMove(d, r.pointOn(r.picture(11)));
    QVERIFY(r.picture(11).hasBorder());
    QCOMPARE(testing::pixel(d, r.picture(11).mapTo(&d, QPoint(0, 0))), QColor(Qt::black));
    touchMove(d, r.pointOn(r.page(0)));
    QVERIFY(!r.picture(11).hasBorder());
    QCOMPARE(d.litIndex(), 7);  // no move reaches a name during the drag
    touchRelease(d, r.pointOn(r.page(0)));
    QVERIFY(!d.dragging());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(r.sounds->isEmpty());
}

void TouchTest::fingerDropOnTheRightPictureMarksIt_data()
{
    QTest::addColumn<int>("i");
    QTest::newRow("separatory funnel, page 0") << 27;
    QTest::newRow("wire gauze, page 3") << 0;
}

void TouchTest::fingerDropOnTheRightPictureMarksIt()
{
    QFETCH(int, i);
    Run r;
    Drill& d = *r.d;
    for (const drill::PagePicture& p : drill::pageTable())
        if (p.index == i)
            while (d.shownPage() != p.page) tap(d, r.pointOn(r.arrow(2 * d.shownPage() + 1)));
    fingerDrag(r, i, r.pointOn(r.picture(i)));
    QVERIFY(d.matched(i));
    QCOMPARE(r.name(i).caption(), QString());
    QVERIFY(!r.picture(i).Visible());
    QVERIFY(d.panel("Frame3").Visible());  // ○
    QVERIFY(!d.panel("Frame2").Visible());
    QCOMPARE(*r.sounds, QStringList{"o.wav play"});
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TouchTest::fingerDropOnAWrongPictureCrossesIt()
{
    Run r;
    Drill& d = *r.d;
    fingerDrag(r, 7, r.pointOn(r.picture(11)));
    QVERIFY(d.panel("Frame2").Visible());  // ×
    QVERIFY(!d.panel("Frame3").Visible());
    QVERIFY(!d.matched(7) && !d.matched(11));
    QCOMPARE(r.name(7).caption(), QString("共せんびん"));
    QVERIFY(!r.picture(11).hasBorder());
    QCOMPARE(*r.sounds, QStringList{"x.wav play"});
}

void TouchTest::tapTurnsThePageAndClicksAButton()
{
    Run r;
    Drill& d = *r.d;
    QCOMPARE(d.shownPage(), 0);
    tap(d, r.pointOn(r.arrow(1)));  // down
    QCOMPARE(d.shownPage(), 1);
    tap(d, r.pointOn(r.arrow(2)));  // up
    QCOMPARE(d.shownPage(), 0);
    tap(d, centre(d.button("Command2")));  // メニュー
    QVERIFY(r.t.screen() != &d);
    QCOMPARE(r.t.screen()->windowTitle(), QString("メニュー"));
}

void TouchTest::pressAndHoldOpensNothing()
{
    // A finger held still on a name, then on a button and an arrow: no menu,
    // no other window, no page turned; lifted off the button, it is not a click.
    Run r;
    Drill& d = *r.d;
    auto windows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible();
        return n;
    };
    QCOMPARE(windows(), 1);
    for (QPoint p : {centre(r.name(3)), r.pointOn(r.arrow(1)), centre(d.button("Command2"))}) {
        touchPress(d, p);
        for (int k = 0; k < 5; ++k) {
            QTest::touchEvent(d.windowHandle(), touchScreen()).stationary(0);
            QTest::qWait(100);  // long enough for any hold gesture Qt might start
        }
        QCOMPARE(windows(), 1);
        touchRelease(d, p + QPoint(0, 40));  // slid off before lifting
    }
    QCOMPARE(r.t.screen(), &d);
    QCOMPARE(d.shownPage(), 0);
    QCOMPARE(windows(), 1);
    QVERIFY(!d.panel("Frame2").Visible() && !d.panel("Frame3").Visible());
    QVERIFY(r.sounds->isEmpty());
    // A pen held still on Windows, where Qt gets no tablet events, becomes a
    // right-button click at the same point when it is lifted: on a name or a
    // button it opens nothing; on an arrow it is a click, as a tap is.
    for (QPoint p : {centre(r.name(3)), centre(d.button("Command2")), r.pointOn(r.arrow(1))}) {
        testing::press(d, p, Qt::RightButton);
        testing::release(d, p, Qt::RightButton);
        QCOMPARE(windows(), 1);
    }
    QCOMPARE(r.t.screen(), &d);
    QCOMPARE(d.shownPage(), 1);
    QVERIFY(!d.panel("Frame2").Visible() && !d.panel("Frame3").Visible());
    QVERIFY(r.sounds->isEmpty());
}

VERMINAS_TEST_MAIN(TouchTest)
#include "test_touch.moc"
