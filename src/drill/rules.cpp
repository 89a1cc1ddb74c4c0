// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules.h"

#include "clock.h"

namespace drill {

void Rules::start()
{
    placed_.fill(false);
    placedCount_ = 0;
    page_ = 0;
    dragged_ = lit_ = -1;
    marking_ = awaitingMedal_ = false;
}

int Rules::turn(Turn way)
{
    // Adding PageCount - 1 instead of subtracting 1 keeps the remainder non-negative: Back from
    // page 0 gives (0 + 5) % 6 = 5.
    page_ = way == Turn::Back ? (page_ + PageCount - 1) % PageCount : (page_ + 1) % PageCount;
    return page_;
}

void Rules::hover(int name)
{
    if (lit_ == name) return;
    // A placed name puts out any light instead of lighting itself.
    lit_ = placed_[name] ? -1 : name;
}

void Rules::leave() { lit_ = -1; }

bool Rules::take(int name)
{
    if (placed_[name]) return false;  // an emptied slot cannot be taken
    dragged_ = lit_ = name;
    return true;
}

Rules::Drop Rules::drop(int picture, double now)
{
    // An ignored drop changes nothing, not even the drag or the light.
    if (dragged_ < 0 || placed_[picture]) return Drop::Ignored;
    const bool right = picture == dragged_;
    if (right) {
        placed_[picture] = true;
        ++placedCount_;
    }
    dragged_ = lit_ = -1;
    // Both waits count from the same whole second.
    markStart_ = wholeSeconds(now);
    marking_ = true;
    if (finished()) awaitingMedal_ = true;
    return right ? Drop::Right : Drop::Wrong;
}

void Rules::putBack() { dragged_ = lit_ = -1; }

bool Rules::markOver(double now)
{
    // The mark must have lasted strictly more than a second from its whole-second start: with
    // markStart_ 10, a tick at 11.0 returns false and one at 11.5 returns true, just once.
    if (!marking_ || now - markStart_ <= 1.0) return false;
    marking_ = false;
    return true;
}

bool Rules::medalDue(double now)
{
    if (!awaitingMedal_ || now - markStart_ <= 2.0) return false;
    awaitingMedal_ = false;
    return true;
}

}  // namespace drill
