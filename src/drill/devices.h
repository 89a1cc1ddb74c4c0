// What the drill takes from the machine: a clock for the marks' waits and
// three sound players. Both sit behind small interfaces so that tests and the
// screenshot scenes can set the time and hear the sounds as a log.
#pragma once

#include "clock.h"

#include <QString>
#include <functional>
#include <memory>

namespace drill {

// One sound file: loaded silently, played on request without waiting.
class Player {
public:
    virtual ~Player() = default;
    virtual void stop() = 0;
    virtual void play() = 0;
};

struct Devices {
    std::shared_ptr<const Clock> clock;
    // Makes a player for a WAV file; a missing file or no audio device gives a silent one.
    std::function<std::unique_ptr<Player>(const QString& file)> player;
};

// The monotonic clock and, where a sound server runs, the sound effects.
Devices machineDevices();
// What a drill opened by a screen switch gets: the machine's, unless a test
// or a screenshot scene has put others here.
Devices& installedDevices();

}  // namespace drill
