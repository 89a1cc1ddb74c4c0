// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav.h"

namespace formats {

Wav readWav(const QByteArray& b)
{
    Wav w;
    w.fileSize = b.size();
    // Input that is not RIFF/WAVE returns before any chunk is read, with only fileSize filled in.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return w;
    auto u8 = [&](qsizetype at) { return quint32(static_cast<unsigned char>(b[at])); };
    auto le16 = [&](qsizetype at) { return int(u8(at) | u8(at + 1) << 8); };
    auto le32 = [&](qsizetype at) { return u8(at) | u8(at + 1) << 8 | u8(at + 2) << 16 | u8(at + 3) << 24; };

    qsizetype fmtAt = -1, fmtSize = 0;
    bool cut = false;
    // Only the first fmt and data chunks count; once both are found, later chunks are never read,
    // so they cannot mark the file Cut.
    for (qsizetype at = 12; at + 8 <= b.size() && (fmtAt < 0 || w.dataAt < 0);) {
        const QByteArray id = b.mid(at, 4);
        // qint64 keeps at + 8 + size from overflowing for a 32-bit size.
        qint64 size = le32(at + 4);
        if (id == "data" && size == 0xFFFFFFFF) size = b.size() - at - 8;  // length never written
        if (at + 8 + size > b.size()) {
            cut = true;
            break;
        }
        if (id == "fmt " && fmtAt < 0) fmtAt = at + 8, fmtSize = qsizetype(size);
        if (id == "data" && w.dataAt < 0) w.dataAt = at + 8, w.dataSize = qsizetype(size);
        // Example: size 17 moves on 8 + 17 + 1 = 26 bytes.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (cut) return w.fault = Wav::Fault::Cut, w;
    if (fmtAt < 0 || fmtSize < 16) return w.fault = Wav::Fault::NoFormat, w;
    if (w.dataAt < 0) return w.fault = Wav::Fault::NoData, w;

    w.tag = le16(fmtAt);
    w.channels = le16(fmtAt + 2);
    // Clamped so a rate above 0x7FFFFFFF cannot turn negative as int.
    w.rate = int(qMin<quint32>(le32(fmtAt + 4), 0x7FFFFFFF));
    w.blockAlign = le16(fmtAt + 12);
    w.bits = le16(fmtAt + 14);
    // For 0xFFFE the real tag is the first two bytes of the sub-format at offset 24, which needs a
    // fmt chunk of at least 40 bytes.
    if (w.tag == 0xFFFE) {
        if (fmtSize < 40) return w.fault = Wav::Fault::NoFormat, w;
        w.tag = le16(fmtAt + 24);  // the sub-format's tag
    }
    // A sample size not listed here gives SampleSize for tags 1 and 3; any other tag gives
    // Compressed.
    if (w.tag == 1 && w.bits == 8) w.samples = SampleEncoding::Unsigned8;
    else if (w.tag == 1 && w.bits == 16) w.samples = SampleEncoding::Signed16;
    else if (w.tag == 1 && w.bits == 24) w.samples = SampleEncoding::Signed24;
    else if (w.tag == 1 && w.bits == 32) w.samples = SampleEncoding::Signed32;
    else if (w.tag == 3 && w.bits == 32) w.samples = SampleEncoding::Float32;
    else return w.fault = w.tag == 1 || w.tag == 3 ? Wav::Fault::SampleSize : Wav::Fault::Compressed, w;
    if (w.channels < 1 || w.channels > MaxWavChannels) return w.fault = Wav::Fault::Channels, w;
    if (w.rate < MinWavRate || w.rate > MaxWavRate) return w.fault = Wav::Fault::Rate, w;
    // Example: 16-bit stereo needs blockAlign 16 / 8 * 2 = 4.
    if (w.blockAlign != w.bits / 8 * w.channels) return w.fault = Wav::Fault::FrameSize, w;
    if (w.dataSize < w.blockAlign) return w.fault = Wav::Fault::NoFrames, w;
    // Drops a trailing partial frame: dataSize 1001 with blockAlign 4 becomes 1000.
    w.dataSize -= w.dataSize % w.blockAlign;
    w.fault = Wav::Fault::None;
    return w;
}

}  // namespace formats
