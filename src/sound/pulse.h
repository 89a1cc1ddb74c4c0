// The Linux back end: the desktop's sound server (PulseAudio, or PipeWire's
// server for PulseAudio's clients) through PulseAudio's client library, which
// is loaded from the system when the drill first makes a player.
#pragma once

#include <string>

namespace sound::pulse {

inline constexpr char Library[] = "libpulse.so.0";

// Loads the client library, by name as the dynamic loader would find it or by
// a path, after checking that its file is whole, and resolves the functions
// the back end uses: an empty string, or why the library cannot be used.
std::string libraryFault(const std::string& nameOrPath);

}  // namespace sound::pulse
