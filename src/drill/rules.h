// SPDX-License-Identifier: GPL-3.0-or-later
// The drill as a game, without a widget: which names are placed, which one is
// dragged and which one lit, the page shown, and the waits of the marks and
// the medal. The screen asks it and draws what it says.
#pragma once

#include <QtGlobal>
#include <array>

namespace drill {

inline constexpr int NameCount = 40;
inline constexpr int PageCount = 6;

class Rules {
public:
    enum class Drop { Right, Wrong, Ignored };
    enum class Turn { Back, Forward };

    Rules() { start(); }
    // A new round: nothing placed, nothing lit, the first page.
    void start();

    bool placed(int name) const { return placed_[name]; }
    int placedCount() const { return placedCount_; }
    bool finished() const { return placedCount_ == NameCount; }
    int page() const { return page_; }
    int dragged() const { return dragged_; }  // -1: none
    int lit() const { return lit_; }          // -1: none
    qint32 markStart() const { return markStart_; }

    // The page after or before the shown one, round from the last to the first.
    int turn(Turn way);

    // The pointer on a name lights it, unless it is placed; off the names the light goes out.
    void hover(int name);
    void leave();
    // A drag starts on a name that is not placed yet; it is lit while dragged.
    bool take(int name);
    // The dragged name dropped on picture k at the given time (seconds): right
    // when they belong together, wrong otherwise; ignored with nothing
    // dragged or on a picture whose name is already placed. Right or wrong,
    // a mark is shown from that whole second on, a later drop starting again.
    Drop drop(int picture, double now);
    // The dragged name dropped anywhere but on a picture.
    void putBack();

    // Asked on every tick: true once the mark has been shown for more than a
    // second, and once, after the last name, the medal's two seconds are over.
    bool markOver(double now);
    bool medalDue(double now);

private:
    std::array<bool, NameCount> placed_{};
    int placedCount_ = 0;
    int page_ = 0;
    int dragged_ = -1;
    int lit_ = -1;
    qint32 markStart_ = 0;
    bool marking_ = false;
    bool awaitingMedal_ = false;
};

}  // namespace drill
