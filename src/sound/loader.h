// Finding the sound effects: whether a sound server runs, and the module
// beside the program that plays through it.
#pragma once

#include <QString>

namespace drill {
class Player;
}

namespace sound {

// Whether a sound server is there to talk to (asked once).
bool serverRuns();

// The sound effects come from a module beside the program, loaded (from that
// folder) the first time a real player is made; null when it cannot be loaded.
inline constexpr char ModuleFile[] = "libverminas-sound.so";
using EffectMaker = drill::Player* (*)(const QString& file);
EffectMaker loadEffects(const QString& folder);
// From the program's own folder only, and only once.
EffectMaker installedEffects();

}  // namespace sound
