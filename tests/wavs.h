// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files made byte by byte, for the tests of what plays.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace testing {

inline QByteArray le16(int v)
{
    QByteArray b(2, 0);
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}
inline QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian<quint32>(v, b.data());
    return b;
}
inline QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    if (body.size() & 1) c += '\0';
    return c;
}
// A fmt chunk's body, its bytes a frame agreeing with the rest.
inline QByteArray format(int tag, int channels, int rate, int bits)
{
    const int align = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}
inline QByteArray riff(const QByteArray& chunks) { return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks; }

}  // namespace testing
