// SPDX-License-Identifier: GPL-3.0-or-later
// decodeLines on any bytes: no crash, no undefined behaviour, and the line rule
// holds whatever the bytes are.
#include "formats/text.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = formats::decodeLines(bytes);

    // As many lines as breaks, plus one for text after the last break. A CR LF
    // is one break; an LF alone is none.
    qsizetype breaks = 0, lastBreakEnd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') continue;
        ++breaks;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lastBreakEnd = i + 1;
    }
    const qsizetype expected = breaks + (lastBreakEnd < bytes.size() ? 1 : 0);
    if (lines.size() != expected) std::abort();

    qsizetype chars = 0;
    for (const QString& line : lines) {
        for (QChar c : line)
            // No CR survives; nothing undecodable shows as anything but the mark.
            if (c == u'\r' || c == QChar(0) || c == QChar(0xFFFD) || c == QChar(0x1A)) std::abort();
        chars += line.size();
    }
    // Never more characters than bytes (one per byte at most, plus a mark for a
    // character cut at the line's end).
    if (chars > bytes.size() + lines.size()) std::abort();
    return 0;
}
