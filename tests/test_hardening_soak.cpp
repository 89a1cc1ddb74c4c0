// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: 10,000 screen switches round every screen, and 1,000 complete drill
// runs on the hand-set clock with the machine's own sound players. Nothing may
// crash or fail, and the memory in use must stay flat: what one visit builds,
// the next switch takes down.
#include "drill/drill.h"
#include "shell/app.h"
#include "support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <malloc.h>

using namespace shell;

namespace {

// Heap in use, in KiB: exact, where the resident size also counts pages the
// allocator keeps.
long heapKiB()
{
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

// A switch as a button makes it, then the event loop's turn: the old screen's
// deferred deletion and the new one's paint.
void switchTo(testing::TestApp& t, ScreenId id)
{
    t.screen()->guarded([&] { t.app.SwitchScreen(id); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using testing::waitOut;

// Every name onto its own picture, page by page, each drop's mark let go; a
// wrong drop now and then. The handlers are reached as the pointer reaches them.
bool completeRun(drill::Drill& d, drill::ManualClock& clock)
{
    for (int page = 0; page < drill::PageCount; ++page) {
        while (d.shownPage() != page) d.routeClick(d.image("Image2", 2 * d.shownPage() + 1));
        for (const drill::PagePicture& p : drill::pageTable()) {
            if (p.page != page) continue;
            QWidget* target = d.image("Image1", p.index).widget();
            const QPoint at = target->mapToGlobal(target->rect().center());
            if (p.index % 8 == 0) {  // the next name, wrongly
                d.routeMouseDown(d.label("Label1", (p.index + 1) % drill::NameCount), Qt::LeftButton);
                d.routeDragRelease(at);
                waitOut(d, clock);
            }
            d.routeMouseDown(d.label("Label1", p.index), Qt::LeftButton);
            d.routeDragRelease(at);
            waitOut(d, clock);
        }
    }
    waitOut(d, clock);
    return d.correctCount() == drill::NameCount && d.panel("Picture1").Visible();
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void tenThousandSwitches();
    void thousandDrillRuns();
};

void SoakTest::tenThousandSwitches()
{
    testing::TestApp t;
    t.app.start();
    const ScreenId round[] = {ScreenId::説明, ScreenId::ドリル, ScreenId::蒸留, ScreenId::中和滴定,
                              ScreenId::キップの装置, ScreenId::気体の乾燥, ScreenId::メニュー};
    long after100 = 0;
    QElapsedTimer took;
    took.start();
    for (int n = 1; n <= 10000; ++n) {
        const ScreenId id = round[n % std::size(round)];
        switchTo(t, id);
        QVERIFY(t.screen());
        QCOMPARE(t.screen()->id(), id);
        if (n == 100) after100 = heapKiB();
    }
    const long growth = heapKiB() - after100;
    qInfo("10,000 switches in %lld ms; heap after 100: %ld KiB, growth to 10,000: %ld KiB", took.elapsed(), after100, growth);
    QVERIFY(t.errors.isEmpty());
    QCOMPARE(t.endings, 0);
    QVERIFY2(growth < 1024, qPrintable(QStringLiteral("heap grew %1 KiB").arg(growth)));
}

void SoakTest::thousandDrillRuns()
{
    auto clock = std::make_shared<drill::ManualClock>(100.0);
    drill::installedDevices() = {clock, drill::machineDevices().player};
    auto restore = qScopeGuard([] { drill::installedDevices() = drill::machineDevices(); });
    testing::TestApp t;
    t.app.start();
    long after100 = 0;
    QElapsedTimer took;
    took.start();
    for (int run = 1; run <= 1000; ++run) {
        switchTo(t, ScreenId::ドリル);
        auto* d = dynamic_cast<drill::Drill*>(t.screen());
        QVERIFY(d);
        QVERIFY2(completeRun(*d, *clock), qPrintable(QStringLiteral("run %1").arg(run)));
        switchTo(t, ScreenId::メニュー);
        if (run == 100) after100 = heapKiB();
    }
    const long growth = heapKiB() - after100;
    qInfo("1,000 drill runs in %lld ms; heap after 100: %ld KiB, growth to 1,000: %ld KiB", took.elapsed(), after100, growth);
    QVERIFY(t.errors.isEmpty());
    QCOMPARE(t.endings, 0);
    QVERIFY2(growth < 1024, qPrintable(QStringLiteral("heap grew %1 KiB").arg(growth)));
}

VERMINAS_TEST_MAIN(SoakTest)
#include "test_hardening_soak.moc"
