// SPDX-License-Identifier: GPL-3.0-or-later
// How a sound's samples are laid out: the encodings the drill's players take.
// Free of Qt, so that the sound back ends share it with the WAV reader.
#pragma once

namespace formats {

enum class SampleEncoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

}  // namespace formats
