// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepage932.h"

#include "formats/codepage932_table.inc"

namespace formats {

namespace {
// A trail byte must lie in the table's trail range, and 0x7F is refused even inside it.
bool canFollowLead(unsigned char b) { return b >= cp932table::FirstTrail && b <= cp932table::LastTrail && b != 0x7F; }
}  // namespace

bool isCp932LeadByte(unsigned char byte) { return cp932table::Single[byte] == cp932table::LeadByte; }

Cp932Step readCp932(const char* bytes, qsizetype size)
{
    const auto b = static_cast<unsigned char>(bytes[0]);
    const char16_t single = cp932table::Single[b];
    // Single gives a one-byte character directly, or the LeadByte marker for a byte that starts a
    // pair.
    if (single != cp932table::LeadByte) return {single, 1};
    // A lead byte at the very end stands alone as NoCharacter and takes one byte.
    if (size < 2) return {Cp932Step::NoCharacter, 1};
    const auto trail = static_cast<unsigned char>(bytes[1]);
    // Only the lead is consumed here, so the next byte is read afresh as the start of a character.
    if (!canFollowLead(trail)) return {Cp932Step::NoCharacter, 1};
    const int row = cp932table::RowOf[b];
    // RowOf gives a 1-based row of Rows, with 0 meaning no row; either way the pair takes two
    // bytes.
    return {row ? cp932table::Rows[row - 1][trail - cp932table::FirstTrail] : Cp932Step::NoCharacter, 2};
}

QString decodeCp932(QByteArrayView line)
{
    // Each step yields one QChar and takes at least one byte, so the byte count bounds the output;
    // the truncate below drops the unused tail.
    QString text(line.size(), Qt::Uninitialized);
    QChar* out = text.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < line.size();) {
        const Cp932Step step = readCp932(line.data() + i, line.size() - i);
        const char16_t c = step.character;
        out[n++] = (c == Cp932Step::NoCharacter || c == 0x00 || c == 0x1A || c == 0x7F) ? QChar(Undecodable) : QChar(c);
        i += step.length;
    }
    text.truncate(n);
    return text;
}

}  // namespace formats
