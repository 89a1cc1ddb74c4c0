// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's marks, sounds and waits: whole-second starts, strict
// thresholds, marks over marks, the forty drops that lead to the medal, and
// players that stay quiet when they have nothing to play. The clock is set by
// hand; the players keep a log (or are the real ones, where that matters).
#include "shell/pictures.h"
#include "drill_fixture.h"

class DrillMarksTest : public QObject {
    Q_OBJECT

    // All forty names onto their pictures, 1.6 seconds apart so that each
    // mark has gone before the next drop (a mark covers pictures 24 and 35
    // whole); the last drop falls at lastDrop.
    static void placeAll(Run& r, double lastDrop)
    {
        r.clock->set(lastDrop - 1.6 * (drill::NameCount - 1));
        for (const drill::PagePicture& p : drill::pageTable()) {
            if (p.index != drill::pageTable().front().index) r.waitOut(1.6);
            r.dropOn(p.index, p.index);
            QVERIFY2(r.d->matched(p.index), qPrintable(QString::number(p.index)));
        }
    }

private slots:
    void wholeSecondsRoundHalfToEven_data()
    {
        QTest::addColumn<double>("clock");
        QTest::addColumn<int>("whole");
        QTest::newRow("86.5") << 86.5 << 86;
        QTest::newRow("87.5") << 87.5 << 88;
        QTest::newRow("100.4") << 100.4 << 100;
        QTest::newRow("100.6") << 100.6 << 101;
        QTest::newRow("100.49999") << 100.49999 << 100;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("a week of uptime and a half") << 604800.5 << 604800;
    }
    void wholeSecondsRoundHalfToEven()
    {
        QFETCH(double, clock);
        QFETCH(int, whole);
        QCOMPARE(drill::wholeSeconds(clock), whole);
    }

    void markGoesPastTheWholeSecond_data()
    {
        QTest::addColumn<double>("drop");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("lastShown");
        QTest::addColumn<double>("firstGone");
        QTest::newRow("100.4: about 0.6 s") << 100.4 << true << 100 << 101.0 << 101.001;
        QTest::newRow("100.5: to the even second") << 100.5 << false << 100 << 101.0 << 101.001;
        QTest::newRow("100.6: about 1.4 s") << 100.6 << false << 101 << 102.0 << 102.001;
        QTest::newRow("101.5: to the even second") << 101.5 << true << 102 << 103.0 << 103.001;
    }
    void markGoesPastTheWholeSecond()
    {
        QFETCH(double, drop);
        QFETCH(bool, right);
        QFETCH(int, start);
        QFETCH(double, lastShown);
        QFETCH(double, firstGone);
        Run r;
        Drill& d = *r.d;
        r.clock->set(drop);
        r.dropOn(7, right ? 7 : 11);
        Panel& mark = d.panel(right ? "Frame3" : "Frame2");
        QCOMPARE(d.markStart(), start);
        QVERIFY(d.timer("Timer2").isTicking());
        QCOMPARE(d.timer("Timer2").interval(), 100);
        for (double t : {drop, lastShown}) {
            r.clock->set(t);
            d.routeTimer(d.timer("Timer2"));
            QVERIFY(mark.Visible());
            QVERIFY(d.timer("Timer2").isTicking());
        }
        r.clock->set(firstGone);
        d.routeTimer(d.timer("Timer2"));
        QVERIFY(!d.panel("Frame2").Visible() && !d.panel("Frame3").Visible());
        QCOMPARE(d.timer("Timer2").interval(), 0);
        QVERIFY(!d.timer("Timer2").isTicking());
    }

    void theTimerItselfTicks()
    {
        Run r;
        Drill& d = *r.d;
        r.clock->set(100.2);
        r.dropOn(7, 11);
        QVERIFY(d.panel("Frame2").Visible());
        r.clock->set(101.2);  // no tick by hand: the 100 ms timer does it
        QTRY_VERIFY(!d.panel("Frame2").Visible());
        QVERIFY(!d.timer("Timer2").isTicking());
    }

    void secondDropRestartsTheWait()
    {
        Run r;
        Drill& d = *r.d;
        r.clock->set(100.2);
        r.dropOn(14, 11);  // wrong: MarkStart 100
        r.clock->set(100.9);
        r.dropOn(17, 17);  // right: MarkStart 101, the ○ covers the ×
        QCOMPARE(d.markStart(), 101);
        QCOMPARE(d.controlAt(centre(d.panel("Frame3"))), &d.label("Label4"));
        for (double t : {101.5, 102.0}) {
            r.clock->set(t);
            d.routeTimer(d.timer("Timer2"));
            QVERIFY(d.panel("Frame2").Visible() && d.panel("Frame3").Visible());
        }
        r.clock->set(102.05);
        d.routeTimer(d.timer("Timer2"));
        QVERIFY(!d.panel("Frame2").Visible() && !d.panel("Frame3").Visible());
        QCOMPARE(*r.sounds, (QStringList{"x.wav play", "o.wav play"}));
    }

    void wrongAfterRightIsHeardNotSeen()
    {
        Run r;
        Drill& d = *r.d;
        r.clock->set(100.1);
        r.dropOn(19, 19);
        const QImage ring = testing::grab(d);
        r.clock->set(100.3);
        r.dropOn(14, 11);
        QVERIFY(d.panel("Frame2").Visible() && d.panel("Frame3").Visible());
        // The screen looks as it did with the ○ alone: its hollow middle shows no ×.
        const QRect mark = d.panel("Frame3").geometry();
        QCOMPARE(testing::grab(d).copy(mark), ring.copy(mark));
        QCOMPARE(ring.pixelColor(mark.center()), QColor(Qt::white));
        QCOMPARE(*r.sounds, (QStringList{"o.wav play", "x.wav play"}));
        // The × alone has its strokes crossing at the middle.
        d.panel("Frame3").SetVisible(false);
        const QColor cross = testing::pixel(d, mark.center());
        QVERIFY2(cross.red() > 200 && cross.green() < 80 && cross.blue() < 80, qPrintable(cross.name()));
    }

    void fortyRightDropsBringTheMedal()
    {
        Run r;
        Drill& d = *r.d;
        placeAll(r, 300.7);  // MarkStart 301 for the last ○ and the medal both
        QCOMPARE(d.correctCount(), 40);
        QCOMPARE(d.markStart(), 301);
        QVERIFY(d.panel("Frame3").Visible());
        QVERIFY(d.timer("Timer1").isTicking());
        QCOMPARE(d.timer("Timer1").interval(), 100);
        QCOMPARE(r.sounds->count("o.wav play"), 40);
        QCOMPARE(r.sounds->count("x.wav play"), 0);
        for (int i = 0; i < drill::NameCount; ++i) QVERIFY(r.name(i).caption().isEmpty() && !r.picture(i).Visible());
        r.sounds->clear();

        struct Tick {
            double at;
            bool ring, medal;
        };
        for (Tick t : {Tick{301.0, true, false}, Tick{302.0, true, false}, Tick{302.001, false, false},
                       Tick{303.0, false, false}, Tick{303.001, false, true}}) {
            r.clock->set(t.at);
            for (const char* timer : {"Timer2", "Timer1"})
                if (d.timer(timer).isTicking()) d.routeTimer(d.timer(timer));
            QCOMPARE(d.panel("Frame3").Visible(), t.ring);
            QCOMPARE(d.panel("Picture1").Visible(), t.medal);
        }
        QCOMPARE(*r.sounds, QStringList{"gokaku.wav play"});
        QVERIFY(!d.timer("Timer1").isTicking());

        // The medal as drawn: the picture from the box's corner, 3 columns of
        // cyan at the right, its lowest 7 rows cut.
        const QRect box = d.panel("Picture1").geometry();
        const QImage shot = testing::grab(d).copy(box);
        const QImage medal = builtinPicture(":/ui/medal.gif").toImage();
        QCOMPARE(box.size(), QSize(243, 293));
        int differ = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                differ += shot.pixelColor(x, y) != (x < 240 ? medal.pixelColor(x, y) : QColor(0x00FFFF));
        QCOMPARE(differ, 0);

        // It stays while the pages turn, above each page; nothing more can be dragged.
        QCOMPARE(d.shownPage(), 5);  // where the last picture was
        for (int down : {1, 1, 0}) {
            testing::click(d, centre(r.arrow(2 * d.shownPage() + down)));
            QVERIFY(d.panel("Picture1").Visible());
            QCOMPARE(d.controlAt(centre(d.panel("Picture1"))), &d.panel("Picture1"));
        }
        QCOMPARE(d.shownPage(), 0);
        testing::press(d, centre(r.name(0)));
        QVERIFY(!d.dragging());
        testing::release(d, centre(r.name(0)));
        QCOMPARE(d.correctCount(), 40);
        QCOMPARE(*r.sounds, QStringList{"gokaku.wav play"});
    }

    void leavingBeforeTheMedalLeavesNoFanfare()
    {
        Run r;
        placeAll(r, 300.2);
        QPointer<Drill> old = r.d;
        // The button's click, without the event processing that follows it:
        // a tick queued before the closed screen is deleted must find it gone.
        old->routeClick(old->button("Command2"));
        QCOMPARE(r.t.screen()->id(), MenuId);
        QVERIFY(old);
        r.clock->set(310);
        old->routeTimer(old->timer("Timer1"));
        QVERIFY(!old->panel("Picture1").Visible());
        QVERIFY(!r.sounds->contains("gokaku.wav play"));
        QTRY_VERIFY(!old);
    }

    void playersAreMadeQuietAtLoad()
    {
        testing::TestApp t;
        QStringList made;
        auto log = std::make_shared<QStringList>();
        const auto clock = std::make_shared<drill::ManualClock>(100.0);
        t.app.switchTo(std::make_unique<Drill>(
            t.app, drill::Devices{clock, [&made, log](const QString& file) -> std::unique_ptr<drill::Player> {
                                      made << file;
                                      return std::make_unique<LoggingPlayer>(log, QFileInfo(file).fileName());
                                  }}));
        const QString sounds = t.app.BaseFolder() + "/音声/";
        QCOMPARE(made, (QStringList{sounds + "o.wav", sounds + "x.wav", sounds + "gokaku.wav"}));
        QCOMPARE(*log, (QStringList{"o.wav stop", "x.wav stop", "gokaku.wav stop"}));
    }

    void missingSoundsChangeNothing()
    {
        testing::Fixture empty;  // no 音声 files at all
        testing::TestApp t(empty.path());
        const auto clock = std::make_shared<drill::ManualClock>(100.0);
        t.app.switchTo(std::make_unique<Drill>(t.app, drill::Devices{clock, drill::machineDevices().player}));
        auto* d = dynamic_cast<Drill*>(t.screen());
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        testing::press(*d, centre(d->label("Label1", 7)));
        testing::release(*d, centre(d->image("Image1", 7)));
        QVERIFY(d->panel("Frame3").Visible());
        QCOMPARE(d->correctCount(), 1);
        clock->set(102);
        QTRY_VERIFY(!d->panel("Frame3").Visible());
        QVERIFY(t.errors.isEmpty());
        QCOMPARE(t.endings, 0);
    }
};

VERMINAS_TEST_MAIN(DrillMarksTest)
#include "test_drill_marks.moc"
