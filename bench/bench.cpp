// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the benchmark table: start-up, every screen switch, the explanation
// clicks, the drill drops and memory, each beside a baseline measured in the
// same run, as medians with their spread over repeated runs.
//
//   verminas-bench [--reps N]
//
// Run it from scripts/bench, which builds it and gives it a display.
#include "screens.h"
#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "drill/devices.h"
#include "probe.h"
#include "shell/app.h"
#include "shell/design.h"
#include "shell/program.h"
#include "shell/controls.h"
#include "shell/files.h"
#include "shell/screen.h"
#include "stats.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so each child inherits this process's environment, including the display
// that scripts/bench provides.
extern char** environ;

using bench::Stat;
using shell::ScreenId;

namespace {

// The build directory given at compile time. The start program, the in-process App and the
// per-apparatus picture and text paths all read from it. The empty program is looked for beside
// this binary instead.
const char* const BuildDir = VERMINAS_BUILD_DIR;

// Pairs a screen id with the name printed in the tables. allScreens sets the row order of the
// switch table, with the menu first.
struct Screen7 {
    ScreenId id;
    const char* name;
};
const Screen7 allScreens[] = {{ScreenId::メニュー, "メニュー"}, {ScreenId::説明, "説明"},
                              {ScreenId::ドリル, "ドリル"}, {ScreenId::蒸留, "蒸留"},
                              {ScreenId::中和滴定, "中和滴定"}, {ScreenId::キップの装置, "キップの装置"},
                              {ScreenId::気体の乾燥, "気体の乾燥"}};

// Nanoseconds to milliseconds as a double, e.g. 2,500,000 ns gives 2.5.
double ms(std::int64_t ns) { return double(ns) / 1e6; }

// ------------------------------------------------------------ child processes

struct Run {
    // Everything the child wrote to stdout, read until end of file.
    QByteArray out;
    // Exit code, or 128 plus the signal number. Stays -1 when the pipe or the spawn failed.
    int status = -1;
    // Peak resident size from wait4's resource usage, which Linux reports in kilobytes.
    long maxRssKiB = 0;
    // Both are read on the same monotonic clock as the children's own marks, so the child's values
    // can be subtracted from spawnNs.
    std::int64_t spawnNs = 0, endNs = 0;
    // The child's "key value" line, or -1.
    long long value(const char* key) const
    {
        // Matches only lines that begin with the key and a space. For example, "paint 123456789"
        // with key "paint" gives 123456789. The first match wins. Callers test for > 0, which also
        // drops lines whose number fails to parse, since toLongLong gives 0 then.
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith(QByteArray(key) + ' ')) return line.mid(int(strlen(key)) + 1).toLongLong();
        return -1;
    }
};

// Runs the program with its stdout piped back here and its stderr discarded, reads the pipe dry,
// then reaps the child. On a pipe or spawn failure it returns at once with status -1 and no
// output.
Run spawn(const std::string& program, std::vector<std::string> args)
{
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end becomes the child's stdout, and the child's copy of the read end is closed.
    // Stderr goes to /dev/null so Qt's warnings from the children never land in the table.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv[0] is the program path. The args are taken by value so that data() gives the non-const
    // char* posix_spawn wants, and the list ends with a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Taken just before the spawn, so a child's "main" mark minus spawnNs includes loading and
    // linking.
    r.spawnNs = bench::nowNs();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end before reading. Otherwise read would never see end of
    // file, because a writer would still be open after the child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, int(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, so the child's resource usage, including its peak resident size,
    // comes back with its status.
    wait4(pid, &status, 0, &usage);
    // Taken after the reap, so the exit time includes the child's teardown.
    r.endNs = bench::nowNs();
    // Uses the shell's convention: a child killed by signal 11 reports 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.maxRssKiB = usage.ru_maxrss;
    return r;
}

// ------------------------------------------------------------ the table

struct Row {
    QString figure;
    // A Stat with n == 0 means no runs, and printRow shows dashes for it.
    Stat value;
    Stat baseline;
    QString unit = QStringLiteral("ms");
    QString target;
    // 1 prints "ok" and 0 prints "MISSED".
    int pass = -1;  // -1: no target
    QString note;
};

// Milliseconds keep two decimals below 10 and one above: 3.456 gives "3.46" and 12.34 gives
// "12.3". Other units, such as KiB, are whole numbers. A NaN prints as a dash.
QString num(double v, QString unit)
{
    if (std::isnan(v)) return QStringLiteral("—");
    if (unit == QLatin1String("ms")) return QString::number(v, 'f', v < 10 ? 2 : 1);
    return QString::number(v, 'f', 0);
}

// The ratio is the median over the baseline median, e.g. 6.0 / 4.0 gives "1.50×". The spread is
// the 25th to 75th percentile. The target and the verdict share one cell, matching the eight
// columns of printHeader.
void printRow(const Row& r)
{
    const bool have = r.value.n > 0;
    const bool haveBase = r.baseline.n > 0;
    const QString spread = have ? num(r.value.p25, r.unit) + QStringLiteral("–") + num(r.value.p75, r.unit) : QStringLiteral("—");
    const QString ratio = have && haveBase ? QString::number(r.value.median / r.baseline.median, 'f', 2) + QStringLiteral("×")
                                           : QStringLiteral("—");
    const QString verdict = r.pass < 0 ? QString() : r.pass ? QStringLiteral("ok") : QStringLiteral("MISSED");
    std::printf("| %s | %s %s | %s | %s | %s | %s | %s %s | %s |\n", qPrintable(r.figure), qPrintable(num(r.value.median, r.unit)),
                qPrintable(r.unit), qPrintable(spread), qPrintable(haveBase ? num(r.baseline.median, r.unit) : QStringLiteral("—")),
                qPrintable(ratio), qPrintable(QString::number(r.value.n)), qPrintable(r.target), qPrintable(verdict),
                qPrintable(r.note));
}

void printHeader(const char* title)
{
    std::printf("\n%s\n\n", title);
    std::printf("| figure | median | spread (p25–p75) | baseline median | ratio | runs | target | note |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
}

// ------------------------------------------------------------ in-process helpers

// An empty top-level window of the screens' size: the baseline of a switch and a click.
class EmptyWindow : public QWidget {
public:
    // The screens' size, centred on the primary screen's free area. A 1920 × 1040 area at the
    // origin puts the window at (576, 280).
    EmptyWindow()
    {
        setFixedSize(768, 480);
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        move(desk.x() + (desk.width() - 768) / 2, desk.y() + (desk.height() - 480) / 2);
    }

protected:
    // Each release asks for a repaint, so a baseline click has a paint to wait for, as a screen's
    // click does.
    void mouseReleaseEvent(QMouseEvent*) override { update(); }
};

// Busy-runs events in passes of at most 5 ms until msecs have gone by. It then sends pending
// deleteLater deletions, which processEvents called this way does not run, so leftovers are not
// paid for by the next timing.
void settle(int msecs = 30)
{
    const std::int64_t end = bench::nowNs() + std::int64_t(msecs) * 1000000;
    while (bench::nowNs() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits at most 2 s for a paint of the watched window, then flushes deferred deletions for the
// same reason as settle.
bool waitRepaint(bench::PaintProbe& probe)
{
    const bool ok = probe.waitPainted(2000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

// The control's centre in its window's coordinates, which is what the QTest mouse calls on a
// window handle expect.
QPoint centreOf(shell::Control& c)
{
    QWidget* w = c.widget();
    return w->mapTo(w->window(), w->rect().center());
}

// Releases the button at p and times it through to the window's repaint.
std::int64_t timedRelease(bench::PaintProbe& probe, QWidget& window, QPoint p)
{
    // Resets the paint count before t0, so only paints after the release count. A timeout gives
    // -1, and callers drop that sample.
    probe.watch(&window);
    const std::int64_t t0 = bench::nowNs();
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    if (!waitRepaint(probe)) return -1;
    return bench::nowNs() - t0;
}

// All times are in milliseconds. switchTo, keyed by ScreenId, holds every repetition but the
// first; the first goes to firstVisit.
struct InProcess {
    std::map<int, std::vector<double>> switchTo;   // by ScreenId
    std::map<int, std::vector<double>> firstVisit;  // cold: built-in pictures decoded
    std::vector<double> switchBaseline;
    std::map<int, std::vector<double>> explanationClick;  // by apparatus index
    std::vector<double> clickBaseline;
    std::vector<double> rightDrop, wrongDrop;
    // Holds screens whose switch found no new screen. They are never tried again in later
    // repetitions.
    std::set<int> missing;  // screens not built yet
    QStringList problems;
};

// Each repetition times three baseline swaps, then a switch from the menu to each other screen and
// back. Both directions are timed.
void measureSwitches(shell::App& app, bench::PaintProbe& probe, InProcess& m, int reps)
{
    for (int rep = 0; rep < reps; ++rep) {
        // Baseline: close an empty window and build and paint another of the same size.
        for (int k = 0; k < 3; ++k) {
            // The first window is shown and painted before t0, so only closing it and building and
            // painting the second are timed.
            auto* before = new EmptyWindow;
            probe.watch(before);
            before->show();
            waitRepaint(probe);
            const std::int64_t t0 = bench::nowNs();
            before->hide();
            before->deleteLater();
            auto* after = new EmptyWindow;
            probe.watch(after);
            after->show();
            // The closed window is deleted before the wait, as switchAndWait does for the old
            // screen, so the baseline carries the same deletion cost.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            waitRepaint(probe);
            m.switchBaseline.push_back(ms(bench::nowNs() - t0));
            after->hide();
            delete after;
        }
        settle();
        // The program: from the menu to each screen and back.
        for (const Screen7& s : allScreens) {
            // The menu is the starting point and the return point of each round, so it is never a
            // target here.
            if (s.id == ScreenId::メニュー || m.missing.count(int(s.id))) continue;
            std::int64_t t0 = bench::nowNs();
            if (!bench::switchAndWait(app, probe, s.id)) {
                m.missing.insert(int(s.id));
                continue;
            }
            (rep == 0 ? m.firstVisit : m.switchTo)[int(s.id)].push_back(ms(bench::nowNs() - t0));
            settle(5);
            t0 = bench::nowNs();
            bench::switchAndWait(app, probe, ScreenId::メニュー);
            (rep == 0 ? m.firstVisit : m.switchTo)[int(ScreenId::メニュー)].push_back(ms(bench::nowNs() - t0));
            settle(5);
        }
    }
}

// The press is untimed. Only the release at (100, 100) through to the repaint counts, as in the
// screen clicks.
void measureClickBaseline(bench::PaintProbe& probe, InProcess& m, int clicks)
{
    EmptyWindow w;
    probe.watch(&w);
    w.show();
    waitRepaint(probe);
    settle();
    const QPoint p(100, 100);
    for (int i = 0; i < clicks; ++i) {
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        const std::int64_t t = timedRelease(probe, w, p);
        if (t >= 0) m.clickBaseline.push_back(ms(t));
    }
    w.hide();
    settle();
}

// Each repetition first refreshes the click baseline with 10 clicks, then clicks all 40 name
// labels on 説明. Any failure records a problem and ends every remaining repetition, not only the
// current one.
void measureExplanation(shell::App& app, bench::PaintProbe& probe, InProcess& m, int reps)
{
    for (int rep = 0; rep < reps; ++rep) {
        measureClickBaseline(probe, m, 10);
        if (!bench::switchAndWait(app, probe, ScreenId::説明)) return;
        shell::Screen& s = *app.openScreen();
        settle();
        for (int i = 0; i < 40; ++i) {
            // Looks up the i-th control of the array named by apparatus::NameLabels.text.
            shell::Control* name = s.find(QString::fromUtf8(apparatus::NameLabels.text), i);
            if (!name) {
                m.problems << QStringLiteral("説明 has no name label %1").arg(i);
                return;
            }
            const QPoint p = centreOf(*name);
            // The pointer is moved onto the label before the press, as a real pointer would be.
            QTest::mouseMove(s.windowHandle(), p);
            QTest::mousePress(s.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
            const std::int64_t t = timedRelease(probe, s, p);
            // endProgram is a no-op in this process, so only ended() reveals that a click asked
            // the program to end. Apparatus numbers in messages are 1-based.
            if (app.ended()) {
                m.problems << QStringLiteral("説明 ended the program at apparatus %1").arg(i + 1);
                return;
            }
            if (t >= 0) m.explanationClick[i].push_back(ms(t));
            // After each click, both List1 and Image1 must be visible. Otherwise the click did not
            // show its apparatus and the timing cannot be trusted to mean anything.
            shell::Control* list = s.find(QStringLiteral("List1"));
            shell::Control* picture = s.find(QStringLiteral("Image1"));
            if (!list || !picture || !list->Visible() || !picture->Visible()) {
                m.problems << QStringLiteral("説明: apparatus %1 not shown after its click").arg(i + 1);
                return;
            }
        }
        bench::switchAndWait(app, probe, ScreenId::メニュー);
        settle();
    }
}

// A point of the control that nothing covers (an arrow lies over some pictures).
QPoint uncovered(shell::Screen& s, shell::Control& c)
{
    QWidget* w = c.widget();
    for (int y = w->height() / 2; y < w->height(); y += 2)
        for (int x = w->width() / 2; x < w->width(); x += 2)
            if (const QPoint p = w->mapTo(&s, QPoint(x, y)); s.controlAt(p) == &c) return p;
    return centreOf(c);
}

// Drags name `name` onto picture `picture` of the shown page and times the drop.
std::int64_t drop(bench::PaintProbe& probe, shell::Screen& s, int name, int picture)
{
    // A drop is right when name == picture. Returns -1 if either control is missing or the picture
    // is hidden, and -2 if the drop was not judged.
    shell::Control* label = s.find(QStringLiteral("Label1"), name);
    shell::Control* target = s.find(QStringLiteral("Image1"), picture);
    if (!label || !target || !target->widget()->isVisible()) return -1;
    const QPoint from = centreOf(*label), to = uncovered(s, *target);
    QTest::mouseMove(s.windowHandle(), from);
    QTest::mousePress(s.windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    // A midway move, so the drag passes through motion between press and release as a hand drag
    // does.
    QTest::mouseMove(s.windowHandle(), (from + to) / 2);
    QTest::mouseMove(s.windowHandle(), to);
    const std::int64_t t = timedRelease(probe, s, to);
    // The drop must have been judged: a right one empties the name, a wrong one shows the ×.
    auto* nameLabel = dynamic_cast<shell::Label*>(label);
    shell::Control* cross = s.find(QStringLiteral("Frame2"));
    const bool judged = name == picture ? nameLabel && nameLabel->caption().isEmpty() : cross && cross->Visible();
    return judged ? t : -2;
}

// The marks' waits run out on a hand-set clock, so that no mark covers the
// next picture dropped on; the sound players are the machine's.
void letMarksGo(shell::Screen& s, drill::ManualClock& clock)
{
    // Moves the hand-set clock forward 2.5 s, then routes each of Timer2 and Timer1 once if it is
    // still ticking, in that order. The final processEvents lets what they posted run.
    clock.set(clock.seconds() + 2.5);
    for (const char* name : {"Timer2", "Timer1"})
        if (auto* t = dynamic_cast<shell::Timer*>(s.find(QString::fromLatin1(name))); t && t->isTicking()) s.routeTimer(*t);
    QCoreApplication::processEvents();
}

void measureDrill(shell::App& app, bench::PaintProbe& probe, InProcess& m, int reps)
{
    // Starts the clock at 100 s. The drill gets this clock and the machine's own sound player for
    // every repetition that follows.
    auto clock = std::make_shared<drill::ManualClock>(100.0);
    drill::installedDevices() = {clock, drill::machineDevices().player};
    // The pictures of the first page.
    const int page0[] = {7, 11, 14, 17, 19, 23, 24, 27};
    for (int rep = 0; rep < reps; ++rep) {
        measureClickBaseline(probe, m, 8);
        if (!bench::switchAndWait(app, probe, ScreenId::ドリル)) return;
        shell::Screen& s = *app.openScreen();
        settle();
        for (int k : page0) {
            // Wrong first (name 0 lives on page 3), then the right name.
            const std::int64_t wrong = drop(probe, s, 0, k);
            if (wrong >= 0) m.wrongDrop.push_back(ms(wrong));
            letMarksGo(s, *clock);
            const std::int64_t right = drop(probe, s, k, k);
            if (right >= 0) m.rightDrop.push_back(ms(right));
            letMarksGo(s, *clock);
            // Any unjudged drop ends the whole drill measurement after its times are kept.
            if (wrong < 0 || right < 0) {
                m.problems << QStringLiteral("ドリル: the drops on picture %1 were not judged (%2, %3)").arg(k).arg(wrong).arg(right);
                return;
            }
        }
        bench::switchAndWait(app, probe, ScreenId::メニュー);
        settle();
    }
}

// Qt's messages during the run (no audio device, no session bus, ...), counted
// and listed after the table instead of between its lines.
std::map<QString, int>& messages()
{
    // Created on first use, so the handler installed before QApplication can count messages from
    // its construction on.
    static std::map<QString, int> seen;
    return seen;
}

// Identical texts are counted together. Type and context are ignored, and nothing is written out
// during the run.
void countMessage(QtMsgType, const QMessageLogContext&, const QString& text) { ++messages()[text]; }

// The QApplication lives only inside this function, so every in-process measure runs before it
// returns. The explanation and drill get at least 3 repetitions, or half of reps: 15 gives 7.
InProcess measureInProcess(int argc, char** argv, int reps)
{
    InProcess m;
    qInstallMessageHandler(countMessage);
    // As shell::runProgram, with an App that records instead of showing and ending.
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verminas"));
    shell::setUpApplication();
    shell::App app(QString::fromUtf8(BuildDir), screens::make);
    QStringList errors;
    // Error dialogs become entries in a list, and ending the program is ignored. A measure can
    // then carry on past either, with both reported as problems afterwards.
    app.showError = [&](QWidget*, const QString&, const QString& text) { errors << text; };
    app.endProgram = [](int) {};
    bench::PaintProbe probe;
    // Any first window counts, which is the menu that start() shows.
    probe.watchNextWindow(nullptr);
    app.start();
    probe.waitPainted();
    settle();
    std::printf("platform %s, %s, Qt %s, %d CPUs\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(QSysInfo::prettyProductName()), qVersion(), QThread::idealThreadCount());

    measureSwitches(app, probe, m, reps);
    measureExplanation(app, probe, m, std::max(3, reps / 2));
    measureDrill(app, probe, m, std::max(3, reps / 2));
    for (const QString& e : errors) m.problems << QStringLiteral("error shown: ") + e.simplified();
    if (app.ended()) m.problems << QStringLiteral("the program ended during the run");
    // Hides whatever screen is open before the QApplication goes away.
    if (shell::Screen* s = app.openScreen()) s->hide();
    return m;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults to 15 repetitions and never goes below 3. A non-number after --reps gives 0, so 3
    // is used. A trailing --reps with no value is ignored, and the last --reps wins.
    int reps = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--reps") reps = std::max(3, atoi(argv[i + 1]));
    const std::string dir = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath().toStdString();
    const std::string emptyProgram = dir + "/verminas-bench-empty";
    const std::string startProgram = std::string(BuildDir) + "/verminas-bench-start";

    std::printf("# ヴェルミナス benchmarks, %s\n\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)));

    // Start-up: program and baseline alternate, so both see the same machine.
    std::vector<double> paint, exitT, basePaint, baseExit, baseRss, tourRss;
    std::map<std::string, std::vector<double>> phases, basePhases;  // ms from spawn
    QStringList problems;
    // Runs reps + 1 pairs, baseline first in each pair. The first pair is dropped.
    for (int i = 0; i < reps + 1; ++i) {
        const Run b = spawn(emptyProgram, {});
        const Run p = spawn(startProgram, {});
        if (i == 0) continue;  // the first pair warms the disk cache
        // Every phase is measured from the parent's spawn time, and only marks that were printed
        // are kept. The empty program prints no "fonts" mark, so that phase gets no baseline
        // values.
        for (const char* phase : {"main", "qapp", "fonts", "shown", "paint"}) {
            if (b.value(phase) > 0) basePhases[phase].push_back(ms(b.value(phase) - b.spawnNs));
            if (p.value(phase) > 0) phases[phase].push_back(ms(p.value(phase) - p.spawnNs));
        }
        // A run counts only if it exited with 0 and printed its paint mark. Either failure is
        // listed as a problem.
        if (b.status == 0 && b.value("paint") > 0) {
            basePaint.push_back(ms(b.value("paint") - b.spawnNs));
            baseExit.push_back(ms(b.endNs - b.spawnNs));
            baseRss.push_back(double(b.maxRssKiB));
        } else {
            problems << QStringLiteral("baseline run failed (%1)").arg(b.status);
        }
        if (p.status == 0 && p.value("paint") > 0) {
            paint.push_back(ms(p.value("paint") - p.spawnNs));
            exitT.push_back(ms(p.endNs - p.spawnNs));
        } else {
            problems << QStringLiteral("start-up run failed (%1)").arg(p.status);
        }
    }
    // Peak memory of a tour of every screen.
    for (int i = 0; i < std::max(3, reps / 3); ++i) {
        const Run t = spawn(startProgram, {"tour"});
        if (t.status == 0) tourRss.push_back(double(t.maxRssKiB));
        else problems << QStringLiteral("tour run failed (%1)").arg(t.status);
    }
    // Memory after 100 and after 10,000 switches, in a fresh process.
    const Run soak = spawn(startProgram, {"switches", "10000"});
    std::map<long, std::pair<long, long>> after;  // switches -> rss, heap
    // Expects lines of the form "after N rss R heap H": six fields, keyed by N. The map then runs
    // from 100 to 10,000, so begin() is the 100-switch reading and rbegin() the last.
    for (const QByteArray& line : soak.out.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 6 && f[0] == "after") after[f[1].toLong()] = {f[3].toLong(), f[5].toLong()};
    }
    if (soak.status != 0 || after.size() != 2) problems << QStringLiteral("switch soak failed (%1)").arg(soak.status);

    // Runs after all child processes, so their timings are not disturbed by this process's own
    // window.
    const InProcess m = measureInProcess(argc, argv, reps);
    problems << m.problems;

    printHeader("## Start-up (process start to the menu's first paint, and to its exit; baseline: an empty 768 × 480 Qt Widgets window)");
    const Stat startPaint = bench::stat(paint), startExit = bench::stat(exitT);
    const Stat basePaintS = bench::stat(basePaint), baseExitS = bench::stat(baseExit);
    printRow({QStringLiteral("start → first paint"), startPaint, basePaintS, QStringLiteral("ms"), QString(), -1, {}});
    // The verdict compares medians: 200 ms against a 170 ms baseline passes, since 1.25 × 170 =
    // 212.5. Missing data on either side counts as missed, not as no target.
    printRow({QStringLiteral("start → first paint → exit"), startExit, baseExitS, QStringLiteral("ms"), QStringLiteral("≤ 1.25 × baseline"),
              startExit.n && baseExitS.n ? int(startExit.median <= 1.25 * baseExitS.median) : 0, {}});

    std::printf("\nWhere start-up goes (median ms from the spawn to the end of each step):\n\n");
    std::printf("| step | program | baseline |\n|---|---|---|\n");
    const std::pair<const char*, const char*> steps[] = {
        {"main", "libraries loaded and linked, main entered"}, {"qapp", "QApplication made (display connected)"},
        {"fonts", "style and font substitutes set"}, {"shown", "menu built, loaded and shown"},
        {"paint", "first paint over"}};
    // Looking up a step the children never printed adds an empty entry to the map, and its median
    // prints as a dash.
    for (const auto& [key, what] : steps)
        std::printf("| %s | %s | %s |\n", what, qPrintable(num(bench::stat(phases[key]).median, QStringLiteral("ms"))),
                    qPrintable(num(bench::stat(basePhases[key]).median, QStringLiteral("ms"))));
    std::printf("| process ended | %s | %s |\n", qPrintable(num(startExit.median, QStringLiteral("ms"))),
                qPrintable(num(baseExitS.median, QStringLiteral("ms"))));

    printHeader("## Screen switches (SwitchScreen to the target's first paint; baseline: close an empty window, build and paint another of the same size)");
    const Stat switchBase = bench::stat(m.switchBaseline);
    for (const Screen7& s : allScreens) {
        // Screens with no warm timings are shown as not built, with no verdict.
        auto it = m.switchTo.find(int(s.id));
        if (it == m.switchTo.end()) {
            printRow({QString::fromUtf8(s.name), {}, switchBase, QStringLiteral("ms"), QStringLiteral("≤ 8 ms"), -1, QStringLiteral("(not built yet)")});
            continue;
        }
        const Stat v = bench::stat(it->second);
        // A screen with warm timings was also reached in the first repetition, because a failed
        // screen is never retried, so at() finds its cold entry.
        const Stat cold = bench::stat(m.firstVisit.at(int(s.id)));
        const QString figure = s.id == ScreenId::メニュー ? QStringLiteral("メニュー (back from each screen)")
                                                         : QStringLiteral("メニュー → ") + QString::fromUtf8(s.name);
        printRow({figure, v, switchBase, QStringLiteral("ms"), QStringLiteral("≤ 8 ms"), int(v.median <= 8.0),
                  QStringLiteral("first visit %1 ms").arg(num(cold.median, QStringLiteral("ms")))});
    }

    printHeader("## Clicks and drops (the release through to the repaint; baseline: a click that repaints an empty window of the same size)");
    const Stat clickBase = bench::stat(m.clickBaseline);
    // The 40 apparatus are pooled into one row. slow counts the apparatus whose own median is
    // above 3 ms.
    std::vector<double> allClicks;
    for (auto& [i, v] : m.explanationClick) allClicks.insert(allClicks.end(), v.begin(), v.end());
    int slow = 0;
    for (auto& [i, v] : m.explanationClick) slow += bench::stat(v).median > 3.0;
    const Stat clicks = bench::stat(allClicks);
    // The verdict is ok only when no apparatus is slow and all 40 were measured.
    printRow({QStringLiteral("説明: a name clicked (all 40)"), clicks, clickBase, QStringLiteral("ms"), QStringLiteral("≤ 3 ms each"),
              clicks.n ? int(slow == 0 && m.explanationClick.size() == 40) : -1,
              clicks.n ? QStringLiteral("slowest apparatus median %1 ms").arg(num([&] {
                  // The largest per-apparatus median, shown in the note.
                  double worst = 0;
                  for (auto& [i, v] : m.explanationClick) worst = std::max(worst, bench::stat(v).median);
                  return worst;
              }(), QStringLiteral("ms")))
                       : QStringLiteral("(not built yet)")});
    // The drops have no target, so they get no verdict.
    printRow({QStringLiteral("ドリル: a right drop"), bench::stat(m.rightDrop), clickBase, QStringLiteral("ms"), QString(), -1,
              m.rightDrop.empty() ? QStringLiteral("(not built yet)") : QString()});
    printRow({QStringLiteral("ドリル: a wrong drop"), bench::stat(m.wrongDrop), clickBase, QStringLiteral("ms"), QString(), -1,
              m.wrongDrop.empty() ? QStringLiteral("(not built yet)") : QString()});

    printHeader("## Memory (KiB; baseline: the empty window's peak)");
    const Stat tour = bench::stat(tourRss), base = bench::stat(baseRss);
    // With a 60,000 KiB baseline peak, the tour passes up to 78,000 KiB. Missing data counts as
    // missed.
    printRow({QStringLiteral("peak resident, a tour of every screen"), tour, base, QStringLiteral("KiB"), QStringLiteral("≤ 1.3 × baseline"),
              tour.n && base.n ? int(tour.median <= 1.3 * base.median) : 0, {}});
    if (after.size() == 2) {
        const auto& [rss100, heap100] = after.begin()->second;
        const auto& [rssN, heapN] = after.rbegin()->second;
        // A single sample as a Stat, with n = 1 and every percentile equal to it.
        auto one = [](double v) { Stat s; s.median = s.p25 = s.p75 = s.min = s.max = v; s.n = 1; return s; };
        // A growth from 50,000 to 50,800 KiB is 800 KiB and passes. From 1,024 KiB on, it is
        // missed.
        printRow({QStringLiteral("resident after 10,000 switches (baseline: after 100)"), one(rssN), one(rss100), QStringLiteral("KiB"),
                  QStringLiteral("growth < 1024 KiB"), int(rssN - rss100 < 1024), QStringLiteral("growth %1 KiB").arg(rssN - rss100)});
        printRow({QStringLiteral("heap in use after 10,000 switches (baseline: after 100)"), one(heapN), one(heap100), QStringLiteral("KiB"),
                  QStringLiteral("growth < 1024 KiB"), int(heapN - heap100 < 1024), QStringLiteral("growth %1 KiB").arg(heapN - heap100)});
    }

    // Prints 40 apparatus in two side-by-side halves: table row i shows apparatus i + 1 and i +
    // 21.
    if (!m.explanationClick.empty()) {
        std::printf("\n## 説明: each apparatus (median ms of the click through to the repaint; picture size, text lines)\n\n");
        std::printf("| n | median | spread | picture | lines | n | median | spread | picture | lines |\n|---|---|---|---|---|---|---|---|---|---|\n");
        auto cell = [&](int i) {
            const auto it = m.explanationClick.find(i);
            const Stat v = it == m.explanationClick.end() ? Stat{} : bench::stat(it->second);
            const QString base = QString::fromUtf8(BuildDir);
            // Reads only the picture's size, without decoding it. Unreadable pictures show an
            // invalid size, and a text that fails to read shows -1 lines.
            const QSize size = QImageReader(data::picturePath(base, i)).size();
            int lines = -1;
            try {
                lines = int(shell::readTextLines(data::textPath(base, i)).size());
            } catch (...) {
            }
            return QStringLiteral("%1 | %2%3 | %4–%5 | %6×%7 | %8").arg(i + 1).arg(num(v.median, QStringLiteral("ms")))
                .arg(v.median > 3.0 ? QStringLiteral(" (slow)") : QString()).arg(num(v.p25, QStringLiteral("ms")))
                .arg(num(v.p75, QStringLiteral("ms"))).arg(size.width()).arg(size.height()).arg(lines);
        };
        // An apparatus that was never clicked prints dashes, because its Stat is empty.
        for (int i = 0; i < 20; ++i) std::printf("| %s | %s |\n", qPrintable(cell(i)), qPrintable(cell(i + 20)));
    }

    // The Qt messages gathered by countMessage, printed after the tables so the tables stay
    // unbroken.
    if (!messages().empty()) {
        std::printf("\nMessages from Qt during the in-process part (count, text):\n");
        for (const auto& [text, count] : messages()) std::printf("- %d × %s\n", count, qPrintable(text.simplified()));
    }
    if (!problems.isEmpty()) {
        std::printf("\nProblems:\n");
        for (const QString& p : problems) std::printf("- %s\n", qPrintable(p));
    }
    // The exit status is 1 when any problem was recorded, whatever the timings.
    return problems.isEmpty() ? 0 : 1;
}
