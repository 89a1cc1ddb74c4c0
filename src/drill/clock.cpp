// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

#include <chrono>
#include <cmath>

namespace drill {

double MonotonicClock::seconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

qint32 wholeSeconds(double seconds)
{
    // Spelled out rather than left to the FPU's rounding mode.
    const double below = std::floor(seconds);
    const double rest = seconds - below;
    double whole = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) whole = below + 1;
    return static_cast<qint32>(whole);
}

}  // namespace drill
