// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

namespace formats {

std::vector<RawLine> splitLines(const QByteArray& bytes)
{
    std::vector<RawLine> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // A CR followed by LF is one break; i then skips the LF, so it does not end an empty
            // line of its own.
            const bool lf = i + 1 < n && bytes[i + 1] == '\n';
            lines.push_back({start, i, lf ? LineEnd::CrLf : LineEnd::Cr});
            if (lf) ++i;
            start = i + 1;
        } else if (c == '\n') {
            lines.push_back({start, i, LineEnd::Lf});
            start = i + 1;
        }
    }
    // Bytes after the last break form a line with no ending; a break at the very end adds nothing.
    if (start < n) lines.push_back({start, n, LineEnd::None});
    return lines;
}

QStringList decodeLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    for (const RawLine& l : splitLines(bytes)) {
        // start is not moved, so an LF-ended piece merges into the line that follows: the bytes a
        // LF b CR give one line holding the LF.
        if (l.ending == LineEnd::Lf) continue;  // an LF alone stays inside the line
        lines.append(decodeCp932(QByteArrayView(bytes).sliced(start, l.end - start)));
        // A None ending sets start to size + 1, so the check below adds nothing more.
        start = l.end + (l.ending == LineEnd::CrLf ? 2 : 1);
    }
    if (start < bytes.size()) lines.append(decodeCp932(QByteArrayView(bytes).sliced(start)));  // ends in LFs
    return lines;
}

}  // namespace formats
