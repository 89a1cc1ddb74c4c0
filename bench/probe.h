// SPDX-License-Identifier: GPL-3.0-or-later
// Timing and memory probes shared by the benchmark programs.
#pragma once

#include "shell/app.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: one clock for every process on the machine,
// so a parent's spawn time and a child's paint time can be subtracted.
std::int64_t nowNs();

// Counts the paint events of one window and its children. A window's first
// paint is over when the event-loop pass that delivered it returns: the whole
// backing store is painted and flushed in that pass.
class PaintProbe : public QObject {
public:
    PaintProbe();
    ~PaintProbe() override;
    void watch(QWidget* window);            // counts from zero
    // Watches the next top-level window that is shown and is not `except`.
    void watchNextWindow(QWidget* except);
    int paints() const { return paints_; }
    // Called once, from inside the first paint event of the watched window.
    std::function<void()> onFirstPaint;
    QWidget* window() const { return window_; }
    // Runs the event loop until the watched window has painted (or timeoutMs passes).
    bool waitPainted(int timeoutMs = 5000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> except_;
    bool next_ = false;
    int paints_ = 0;
};

// SwitchScreen as a button does it, the old screen's deferred deletion (which the
// real event loop runs before the new screen's first paint) and the wait for that
// paint. False if the target is not part of this build.
bool switchAndWait(shell::App& app, PaintProbe& probe, shell::ScreenId id);

// This process's resident memory now and at its peak, and the heap in use, in KiB.
long residentKiB();
long peakResidentKiB();
long heapInUseKiB();

}  // namespace bench
