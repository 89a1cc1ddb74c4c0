// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's rules without the screen: drops judged, names placed and lit,
// the marks' and the medal's waits on a given clock, pages turned round.
#include "drill/rules.h"
#include "support.h"

using drill::Rules;
using Drop = Rules::Drop;

Q_DECLARE_METATYPE(Rules::Drop)

namespace {
// Places each of the names, right, a second apart.
void place(Rules& r, const QList<int>& names, double from = 10)
{
    for (int i : names) {
        r.take(i);
        r.drop(i, from++);
    }
}
}  // namespace

class DrillRulesTest : public QObject {
    Q_OBJECT
private slots:
    void drops_data()
    {
        QTest::addColumn<QList<int>>("before");  // placed beforehand
        QTest::addColumn<int>("name");           // taken; -1: nothing
        QTest::addColumn<int>("picture");
        QTest::addColumn<double>("at");
        QTest::addColumn<Drop>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("markStart");
        QTest::addColumn<int>("dragged");        // after the drop
        QTest::newRow("right") << QList<int>{} << 7 << 7 << 100.4 << Drop::Right << 1 << 100 << -1;
        QTest::newRow("wrong") << QList<int>{} << 7 << 11 << 100.6 << Drop::Wrong << 0 << 101 << -1;
        QTest::newRow("right after others") << QList<int>{1, 2} << 3 << 3 << 100.5 << Drop::Right << 3 << 100 << -1;
        QTest::newRow("a placed name is not taken") << QList<int>{7} << 7 << 7 << 100.0 << Drop::Ignored << 1 << 10 << -1;
        QTest::newRow("on a placed name's picture") << QList<int>{7} << 11 << 7 << 100.0 << Drop::Ignored << 1 << 10 << 11;
        QTest::newRow("nothing dragged") << QList<int>{} << -1 << 3 << 100.0 << Drop::Ignored << 0 << 0 << -1;
    }
    void drops()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, name);
        QFETCH(int, picture);
        QFETCH(double, at);
        QFETCH(Drop, result);
        QFETCH(int, count);
        QFETCH(int, markStart);
        QFETCH(int, dragged);
        Rules r;
        place(r, before);
        if (name >= 0) QCOMPARE(r.take(name), !before.contains(name));
        QCOMPARE(r.drop(picture, at), result);
        QCOMPARE(r.placedCount(), count);
        QCOMPARE(r.placed(name < 0 ? picture : name), result == Drop::Right || before.contains(name));
        QCOMPARE(r.markStart(), markStart);
        QCOMPARE(r.dragged(), dragged);
        QCOMPARE(r.lit(), dragged);  // the dragged name is the lit one
    }

    // The light follows the pointer over names not yet placed, and goes out off them.
    void light()
    {
        Rules r;
        place(r, {4});
        r.hover(3);
        QCOMPARE(r.lit(), 3);
        r.hover(4);  // placed: nothing lit
        QCOMPARE(r.lit(), -1);
        r.hover(5);
        QVERIFY(r.take(6));  // the light moves to the dragged name
        QCOMPARE(r.lit(), 6);
        r.putBack();
        QCOMPARE(r.lit(), -1);
        QCOMPARE(r.dragged(), -1);
        r.hover(8);
        r.leave();
        QCOMPARE(r.lit(), -1);
    }

    // A mark stays for more than a second from the whole second of its drop;
    // a drop during a mark starts the wait again.
    void markWaits()
    {
        Rules r;
        QVERIFY(!r.markOver(500));  // no mark shown
        r.take(14);
        QCOMPARE(r.drop(11, 100.2), Drop::Wrong);  // from 100
        QVERIFY(!r.markOver(100.9));
        r.take(17);
        QCOMPARE(r.drop(17, 100.9), Drop::Right);  // again, from 101
        struct Tick {
            double at;
            bool over;
        };
        for (Tick t : {Tick{101.5, false}, Tick{102.0, false}, Tick{102.05, true}, Tick{103, false}})
            QCOMPARE(r.markOver(t.at), t.over);
        QVERIFY(!r.medalDue(200));
    }

    // The last name placed: its mark, and the medal two seconds on, once.
    void lastDropBringsTheMedal()
    {
        Rules r;
        QList<int> all;
        for (int i = 0; i < drill::NameCount - 1; ++i) all << i;
        place(r, all);
        QVERIFY(!r.finished());
        QVERIFY(r.take(39));
        QCOMPARE(r.drop(39, 300.7), Drop::Right);
        QVERIFY(r.finished());
        QCOMPARE(r.markStart(), 301);
        struct Tick {
            double at;
            bool markOver, medal;
        };
        for (Tick t : {Tick{302.0, false, false}, Tick{302.001, true, false}, Tick{303.0, false, false},
                       Tick{303.001, false, true}, Tick{310, false, false}}) {
            QCOMPARE(r.markOver(t.at), t.markOver);
            QCOMPARE(r.medalDue(t.at), t.medal);
        }
        for (int i = 0; i < drill::NameCount; ++i) QVERIFY(!r.take(i));
    }

    void pagesTurnRound_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("to");
        QTest::newRow("on") << 2 << true << 3;
        QTest::newRow("back") << 2 << false << 1;
        QTest::newRow("back from the first to the last") << 0 << false << 5;
        QTest::newRow("on from the last to the first") << 5 << true << 0;
    }
    void pagesTurnRound()
    {
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(int, to);
        Rules r;
        QCOMPARE(r.page(), 0);
        while (r.page() != from) r.turn(Rules::Turn::Forward);
        QCOMPARE(r.turn(forward ? Rules::Turn::Forward : Rules::Turn::Back), to);
        QCOMPARE(r.page(), to);
    }

    // A new round forgets everything of the last one.
    void startAgain()
    {
        Rules r;
        place(r, {1, 2});
        r.take(3);
        r.turn(Rules::Turn::Back);
        r.start();
        QCOMPARE(r.placedCount(), 0);
        QVERIFY(!r.placed(1));
        QCOMPARE(r.page(), 0);
        QCOMPARE(r.dragged(), -1);
        QCOMPARE(r.lit(), -1);
        QVERIFY(!r.markOver(1000));
    }
};

VERMINAS_TEST_MAIN(DrillRulesTest)
#include "test_drill_rules.moc"
