// WAV files: the RIFF chunks of one, as far as playing it needs.
#pragma once

#include <QByteArray>

namespace formats {

// Larger than any drill sound needs; a larger file is not read.
inline constexpr qint64 MaxWavBytes = 64 * 1024 * 1024;

struct WavShape {
    enum { NotWav, Cut, Whole } shape = NotWav;
    int format = -1;    // the fmt chunk's format tag (1 PCM, 3 float, 0xFFFE extensible); -1: none
    bool data = false;  // has a data chunk
    // The first fmt and data chunks' bodies, as offsets into the bytes.
    qsizetype fmtAt = -1, fmtSize = 0, dataAt = -1, dataSize = 0;
    // Whole, with a format and sound: what a player may be given.
    bool playable() const { return shape == Whole && format >= 0 && data; }
};

// Walks the chunks to the end of the bytes; a chunk that reaches past them
// makes the file cut (a player would wait for the rest for ever).
WavShape wavShape(const QByteArray& bytes);

}  // namespace formats
