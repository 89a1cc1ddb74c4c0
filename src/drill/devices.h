// SPDX-License-Identifier: GPL-3.0-or-later
// What the drill takes from the machine: a clock for the marks' waits and
// three sound players. Both sit behind small interfaces so that tests and the
// screenshot scenes can set the time and hear the sounds as a log.
#pragma once

#include "clock.h"
#include "sound/backend.h"

#include <QString>
#include <functional>
#include <memory>

namespace drill {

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
