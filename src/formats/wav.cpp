#include "wav.h"

namespace formats {

WavShape wavShape(const QByteArray& b)
{
    WavShape w;
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return w;
    auto u8 = [&](qsizetype at) { return quint32(static_cast<unsigned char>(b[at])); };
    auto le32 = [&](qsizetype at) { return u8(at) | u8(at + 1) << 8 | u8(at + 2) << 16 | u8(at + 3) << 24; };
    w.shape = WavShape::Cut;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qint64 size = le32(at + 4);
        if (at + 8 + size > b.size()) return w;
        if (id == "fmt " && size >= 2 && w.fmtAt < 0) {
            w.format = int(u8(at + 8) | u8(at + 9) << 8);
            w.fmtAt = at + 8, w.fmtSize = qsizetype(size);
        }
        if (id == "data" && w.dataAt < 0) w.data = true, w.dataAt = at + 8, w.dataSize = qsizetype(size);
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    w.shape = WavShape::Whole;
    return w;
}

}  // namespace formats
