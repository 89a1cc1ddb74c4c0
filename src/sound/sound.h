// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the sound system: a player for a WAV file.
#pragma once

#include "sound/backend.h"

#include <QString>
#include <memory>

namespace sound {

// A player for a WAV file. A file that is missing or not a WAV we can play,
// or a machine with nothing to play to, gives a silent player; nothing is said
// about a file, and at most one warning a run about the system.
std::unique_ptr<Player> open(const QString& wavFile);

// The samples of a WAV file that formats::readWav says plays; null for any
// other. Only a regular file is read, so a pipe or a device in its
// place cannot hold the reader.
std::shared_ptr<const Pcm> readWav(const QString& file);

}  // namespace sound
