// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files: what in one the drill's players can play, and why not when they
// cannot. The players and the teachers' checker both ask this one rule.
#pragma once

#include "formats/samples.h"

#include <QByteArray>

namespace formats {

// Larger than any drill sound needs; a larger file is not read.
inline constexpr qint64 MaxWavBytes = 64 * 1024 * 1024;

// What both systems' audio takes.
inline constexpr int MinWavRate = 8000, MaxWavRate = 192000;
inline constexpr int MaxWavChannels = 8;

struct Wav {
    enum class Fault {
        None,         // plays
        NotWav,       // no RIFF WAVE header
        Cut,          // a chunk before the sound is complete reaches past the end
        NoFormat,     // no fmt chunk, or one too short to read
        NoData,       // no data chunk
        Compressed,   // neither PCM nor floating point (tag says which)
        SampleSize,   // PCM or floating point of a size not played (bits)
        Channels,     // outside 1 to MaxWavChannels
        Rate,         // outside MinWavRate to MaxWavRate
        FrameSize,    // the fmt chunk's bytes a frame disagree with its samples
        NoFrames,     // the data holds less than one frame
    };

    Fault fault = Fault::NotWav;
    // As far as the file was read. tag is the sub-format's in the extensible form.
    int tag = -1, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    SampleEncoding samples = SampleEncoding::Signed16;
    qsizetype dataAt = -1, dataSize = 0;  // the sound's bytes; whole frames only when it plays
    qsizetype fileSize = 0;

    bool plays() const { return fault == Fault::None; }
    bool isFloat() const { return tag == 3; }
};

// Reads the chunks up to the sound. A data size of 0xFFFFFFFF (a recorder
// that never came back to write it) runs to the end of the file; anything
// after the fmt and data chunks is not read, so trailing bytes do no harm.
// A data chunk longer than the file is a cut copy and does not play.
Wav readWav(const QByteArray& bytes);

}  // namespace formats
