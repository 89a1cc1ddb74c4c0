// WAV files: the RIFF chunks of one, as far as playing it needs.
#pragma once

#include <QByteArray>

namespace formats {

struct WavShape {
    enum { NotWav, Cut, Whole } shape = NotWav;
    int format = -1;    // the fmt chunk's format tag (1 PCM, 3 float, 0xFFFE extensible); -1: none
    bool data = false;  // has a data chunk
    // Whole, with a format and sound: what a player may be given.
    bool playable() const { return shape == Whole && format >= 0 && data; }
};

// Walks the chunks to the end of the bytes; a chunk that reaches past them
// makes the file cut (a player would wait for the rest for ever).
WavShape wavShape(const QByteArray& bytes);

}  // namespace formats
