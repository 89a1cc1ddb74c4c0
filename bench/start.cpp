// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up exactly as it runs (the same set-up as shell::runProgram),
// with timing hooks. Modes, chosen by the benchmark driver:
//   (none)        prints "paint <ns>" at the menu's first paint, then ends as 終了 does;
//   tour          visits every screen there is, showing every apparatus on the
//                 explanation screen, then prints "peak <KiB>" and ends;
//   switches N    switches N times round every screen there is and prints the
//                 memory after 100 switches and after N.
#include "screens.h"
#include "probe.h"
#include "shell/app.h"
#include "shell/design.h"
#include "shell/program.h"
#include "shell/screen.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <vector>

using shell::ScreenId;

namespace {

const ScreenId allScreens[] = {ScreenId::メニュー, ScreenId::説明, ScreenId::ドリル, ScreenId::蒸留,
                               ScreenId::中和滴定, ScreenId::キップの装置, ScreenId::気体の乾燥};

void settle(bench::PaintProbe& probe)
{
    probe.watch(probe.window());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tour(shell::App& app, bench::PaintProbe& probe)
{
    for (ScreenId id : allScreens) {
        if (!bench::switchAndWait(app, probe, id)) continue;
        shell::Screen& s = *app.openScreen();
        if (id == ScreenId::説明) {
            for (int i = 0; i < 40; ++i)
                if (shell::Control* name = s.find(QStringLiteral("Label1"), i)) {
                    s.routeClick(*name);
                    settle(probe);
                }
        } else if (id == ScreenId::ドリル) {
            // A right drop and a wrong one: name 7 and name 0 onto picture 7 of page 0.
            shell::Control* picture = s.find(QStringLiteral("Image1"), 7);
            for (int name : {7, 0}) {
                shell::Control* label = s.find(QStringLiteral("Label1"), name);
                if (!label || !picture) break;
                s.routeMouseDown(*label, Qt::LeftButton);
                QWidget* w = picture->widget();
                s.routeDragRelease(w->mapToGlobal(w->rect().center()));
                settle(probe);
            }
        } else if (shell::Control* precautions = s.find(QStringLiteral("Command1"))) {
            // The precautions button of the experiment screens that have one (or the stopcock).
            if (id != ScreenId::メニュー) {
                s.routeClick(*precautions);
                settle(probe);
            }
        }
    }
    bench::switchAndWait(app, probe, ScreenId::メニュー);
}

}  // namespace

namespace {
void mark(const char* phase)
{
    std::printf("%s %lld\n", phase, static_cast<long long>(bench::nowNs()));
}
}  // namespace

int main(int argc, char** argv)
{
    mark("main");
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const long switches = argc > 2 ? QByteArray(argv[2]).toLong() : 10000;

    // As shell::runProgram.
    QApplication qapp(argc, argv);
    mark("qapp");
    QApplication::setApplicationName(QStringLiteral("verminas"));
    shell::setUpApplication();
    mark("fonts");
    shell::App app(QCoreApplication::applicationDirPath(), screens::make);

    bench::PaintProbe probe;
    probe.watchNextWindow(nullptr);
    app.start();
    mark("shown");
    if (mode.isEmpty()) {
        // The first paint is over when the pass that delivered it returns.
        probe.onFirstPaint = [&] {
            QTimer::singleShot(0, &qapp, [&] {
                mark("paint");
                std::fflush(stdout);
                app.ExitProgram();
            });
        };
        return QApplication::exec();
    }

    probe.waitPainted();
    if (mode == "tour") {
        tour(app, probe);
        std::printf("peak %ld\n", bench::peakResidentKiB());
    } else if (mode == "switches") {
        std::vector<ScreenId> built;
        for (ScreenId id : allScreens)
            if (id != ScreenId::メニュー && bench::switchAndWait(app, probe, id)) built.push_back(id);
        bench::switchAndWait(app, probe, ScreenId::メニュー);
        built.push_back(ScreenId::メニュー);  // round: every screen, back to the menu
        for (long n = 1; n <= switches; ++n) {
            bench::switchAndWait(app, probe, built[size_t(n) % built.size()]);
            if (n == 100 || n == switches) {
                std::printf("after %ld rss %ld heap %ld\n", n, bench::residentKiB(), bench::heapInUseKiB());
            }
        }
    }
    std::fflush(stdout);
    app.ExitProgram();
    return 0;
}
