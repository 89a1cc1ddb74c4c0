// SPDX-License-Identifier: GPL-3.0-or-later
// Every one- and two-byte line as the program decodes it, one line of text
// each ("8160 FF5E"), so that two builds can be compared by a file or a hash.
#pragma once

#include "formats/codepage932.h"

#include <QByteArray>

namespace testing {

inline QByteArray cp932Dump()
{
    QByteArray out;
    auto line = [&](QByteArrayView bytes) {
        out += bytes.toByteArray().toHex().toUpper();
        for (QChar c : formats::decodeCp932(bytes)) out += ' ' + QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
        out += '\n';
    };
    for (int b = 0; b < 256; ++b) {
        const char one[1] = {char(b)};
        line(QByteArrayView(one, 1));
    }
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail) {
            const char two[2] = {char(lead), char(trail)};
            line(QByteArrayView(two, 2));
        }
    return out;
}

}  // namespace testing
