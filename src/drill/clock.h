// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's clock, behind a small interface so that tests and the screenshot
// scenes can set the time.
#pragma once

#include <QtGlobal>

namespace drill {

// Seconds with fractions.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;
};

// The program's clock: monotonic, so a wait never hangs at midnight or when
// the system time is set back.
class MonotonicClock final : public Clock {
public:
    double seconds() const override;
};

// A clock that reads what it was last told (tests and screenshots).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double seconds = 0) : now_(seconds) {}
    double seconds() const override { return now_; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_;
};

// The nearest whole second; an exact half goes to the even second
// (86.5 gives 86, 87.5 gives 88).
qint32 wholeSeconds(double seconds);

}  // namespace drill
