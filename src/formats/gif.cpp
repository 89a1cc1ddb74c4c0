// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif.h"

namespace formats {

GifShape gifShape(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // The signature is checked before the length, so a six-byte GIF89a header alone counts as Cut,
    // not NotGif.
    if (!(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return GifShape::NotGif;
    if (n < 13) return GifShape::Cut;
    // A colour table holds 2^(n+1) entries of three bytes: flags 0x85 give 3 * 64 = 192 bytes;
    // without the 0x80 bit there is none.
    auto colourTable = [](unsigned char flags) -> qsizetype { return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0; };
    qsizetype i = 13 + colourTable(b[10]);
    // Follows length-prefixed sub-blocks to the zero terminator; a length that jumps past the end
    // leaves i beyond n, which the next turn of the loop reports as Cut.
    auto subBlocks = [&]() {
        while (i < n) {
            const unsigned char length = b[i++];
            if (length == 0) return true;
            i += length;
        }
        return false;
    };
    bool image = false;
    while (true) {
        if (i > n) return GifShape::Cut;
        if (i == n) return image ? GifShape::Whole : GifShape::Cut;
        const unsigned char introducer = b[i++];
        if (introducer == 0x3B) return GifShape::Whole;
        if (introducer == 0x21) {
            // The extension's label byte is skipped before its sub-blocks.
            if (++i > n || !subBlocks()) return GifShape::Cut;
        } else if (introducer == 0x2C) {
            // The image descriptor's nine bytes follow; the last one holds the local colour
            // table's flags.
            if (i + 9 > n) return GifShape::Cut;
            i += 9 + colourTable(b[i + 8]);
            if (++i > n || !subBlocks()) return GifShape::Cut;  // the LZW code size, then the data
            image = true;
        } else {
            // Not a block: the decoder stops here too.
            return image ? GifShape::Whole : GifShape::Cut;
        }
    }
}

}  // namespace formats
