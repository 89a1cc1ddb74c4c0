// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932, the Shift JIS of Windows, in which the data texts are
// written: Windows' own mapping, from a table the build takes from the C
// library, so that no system converter (none exists in a Qt without ICU) is
// needed and every build reads a text the same way.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace formats {

// Shown in place of bytes that are no character of code page 932 (the usual
// mark for an undecodable character in Japanese text).
inline constexpr char16_t Undecodable = u'〓';

// One step through a line: the character that the bytes at the front stand for
// (NoCharacter if they stand for none) and how many bytes it takes. A lead
// byte before a byte that can follow a lead takes it along, character or not;
// before any other byte, or at the end, it stands alone.
struct Cp932Step {
    static constexpr char16_t NoCharacter = 0xFFFF;
    char16_t character;
    int length;
};
Cp932Step readCp932(const char* bytes, qsizetype size);

// Whether the byte begins a two-byte character.
bool isCp932LeadByte(unsigned char byte);

// One line, decoded: bytes with no character show as Undecodable, and so do
// NUL, SUB and DEL, which are no text.
QString decodeCp932(QByteArrayView line);

}  // namespace formats
