// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's sound players and what plays them: one back end per system,
// chosen at build time (PulseAudio's client library on Linux, winmm on
// Windows, none elsewhere). Free of Qt, so that a back end builds and is
// checked on its own.
//
// A back end never makes the event thread wait: players only hand commands to
// a thread of the back end's own, which does all the talking to the system.
#pragma once

#include "formats/samples.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sound {

// One sound: loaded silently, played on request without waiting.
class Player {
public:
    virtual ~Player() = default;
    virtual void stop() = 0;
    virtual void play() = 0;  // from the start, stopping it first if it plays
};

// What a sound that cannot play gets: a player that does nothing.
class SilentPlayer final : public Player {
public:
    void stop() override {}
    void play() override {}
};

// The samples of a sound file, as every back end plays them: interleaved
// frames, little-endian.
struct Pcm {
    using Encoding = formats::SampleEncoding;
    Encoding encoding = Encoding::Signed16;
    int channels = 1;
    int rate = 44100;
    std::string name;  // the file's name, as the sound server shows the stream
    std::vector<unsigned char> data;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
};

// A system's audio, made when the first real player is asked for and kept for
// the run.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<Player> player(std::shared_ptr<const Pcm> pcm) = 0;
};

// The back end this program was built with; null where there is nothing to
// play to (no back end, or no sound server), and the players are then silent.
// Implemented once per system (pulse.cpp, winmm.cpp, silent.cpp).
Backend* systemBackend();

// Says on stderr why the drill is silent: the first call of the run only, from
// any thread.
void warnOnce(const std::string& why);

}  // namespace sound
