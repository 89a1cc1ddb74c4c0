// Code page 932 (Windows' Shift JIS): the one place that knows its bytes and
// names the decoder, so that another decoder can be put in here alone.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace formats::cp932 {

// The first byte of a two-byte character.
inline bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// A byte that can follow a lead byte.
inline bool isTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Decodes the bytes as they are, invalid ones included (they come out as
// U+001A or U+FFFD, a lone lead byte at the end as nothing); error, if given,
// says whether there was one.
QString decode(QByteArrayView bytes, bool* error = nullptr);

}  // namespace formats::cp932
