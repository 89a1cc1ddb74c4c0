// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include "shell/screen.h"
#include <ctime>
#include <malloc.h>

namespace bench {

// Whole seconds times 10^9 plus nanoseconds. The result is comparable across processes on the same
// machine.
std::int64_t nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The application object's filter sees every event sent to any object, so the QApplication must
// already exist.
PaintProbe::PaintProbe() { QCoreApplication::instance()->installEventFilter(this); }

PaintProbe::~PaintProbe()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void PaintProbe::watch(QWidget* window)
{
    window_ = window;
    next_ = false;
    paints_ = 0;
}

void PaintProbe::watchNextWindow(QWidget* except)
{
    window_ = nullptr;
    except_ = except;
    next_ = true;
    paints_ = 0;
}

// Never swallows an event. A pending watchNextWindow adopts the first window other than except
// that paints. Paints of child widgets count toward their window.
bool PaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (next_ && w->isWindow() && w != except_) {
        window_ = w;
        next_ = false;
    }
    if (window_ && w->window() == window_ && ++paints_ == 1 && onFirstPaint) {
        // Moved out and cleared before the call, so it runs only once even if the call causes more
        // paints.
        auto call = std::move(onFirstPaint);
        onFirstPaint = nullptr;
        call();
    }
    return false;
}

// The timeout is checked between passes of at most 50 ms, so the wait can overrun by up to one
// pass.
bool PaintProbe::waitPainted(int timeoutMs)
{
    const std::int64_t end = nowNs() + std::int64_t(timeoutMs) * 1000000;
    while (paints_ == 0) {
        if (nowNs() > end) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool switchAndWait(shell::App& app, PaintProbe& probe, shell::ScreenId id)
{
    shell::Screen* before = app.openScreen();
    probe.watchNextWindow(before);
    app.SwitchScreen(id);
    // The same screen still being open means the target does not exist in this build.
    if (app.openScreen() == before) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return probe.waitPainted();
}

namespace {
long statusKiB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray k(key);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k)) return line.mid(k.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}
}  // namespace

long residentKiB() { return statusKiB("VmRSS:"); }
long peakResidentKiB() { return statusKiB("VmHWM:"); }

long heapInUseKiB()
{
    const struct mallinfo2 m = mallinfo2();
    // In-use arena bytes plus mmapped block bytes, from glibc's mallinfo2, in KiB.
    return long((m.uordblks + m.hblkhd) / 1024);
}

}  // namespace bench
