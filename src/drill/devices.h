// What the drill takes from the machine: a clock for the marks' waits and
// three sound players. Both sit behind small interfaces so that tests and the
// screenshot scenes can set the time and hear the sounds as a log.
#pragma once

#include "sound/backend.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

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

// One sound file: loaded silently, played on request without waiting.
using Player = sound::Player;

struct Devices {
    std::shared_ptr<const Clock> clock;
    // Makes a player for a WAV file; a missing file or no audio device gives a silent one.
    std::function<std::unique_ptr<Player>(const QString& file)> player;
};

// The monotonic clock and the system's sound players.
Devices machineDevices();
// What a drill opened by a screen switch gets: the machine's, unless a test
// or a screenshot scene has put others here.
Devices& installedDevices();

}  // namespace drill
