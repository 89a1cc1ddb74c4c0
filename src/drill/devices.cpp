// SPDX-License-Identifier: GPL-3.0-or-later
#include "devices.h"

#include "sound/sound.h"

namespace drill {

Devices machineDevices()
{
    // Each call makes a fresh monotonic clock, and the players come from sound::open.
    return {std::make_shared<MonotonicClock>(), [](const QString& file) { return sound::open(file); }};
}

Devices& installedDevices()
{
    // Built on the first call; later assignments reach drills opened afterwards.
    static Devices devices = machineDevices();
    return devices;
}

}  // namespace drill
