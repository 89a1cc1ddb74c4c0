// SPDX-License-Identifier: GPL-3.0-or-later
// verminas-cp932-dump FILE: writes every one- and two-byte line as this build
// decodes it, to compare the Linux and Windows builds with diff.
#include "cp932_dump.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray dump = testing::cp932Dump();
    if (!file.open(QIODevice::WriteOnly) || file.write(dump) != dump.size() || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
