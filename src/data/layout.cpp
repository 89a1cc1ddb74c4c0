// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include "apparatus/catalogue.h"

namespace data {

QString folderName(Folder folder)
{
    // Every enumerator returns, so the empty string is reached only by a value outside the enum.
    switch (folder) {
    case Folder::Pictures: return QStringLiteral("器具");
    case Folder::Texts: return QStringLiteral("説明");
    case Folder::Sounds: return QStringLiteral("音声");
    }
    return {};
}

QString path(const QString& base, Folder folder, const QString& file)
{
    // For base /x, the pictures folder and k1.gif, this gives /x/器具/k1.gif. A base that ends in a
    // separator would double it.
    return base + QLatin1Char('/') + folderName(folder) + QLatin1Char('/') + file;
}

// Index 0 gives k1.gif and index 39 gives k40.gif, with no zero padding.
QString pictureFile(int index) { return QStringLiteral("k%1.gif").arg(apparatus::FileNo(index)); }

QString textFile(int index) { return QStringLiteral("s%1.txt").arg(apparatus::FileNo(index)); }

QString picturePath(const QString& base, int index) { return path(base, Folder::Pictures, pictureFile(index)); }

QString textPath(const QString& base, int index) { return path(base, Folder::Texts, textFile(index)); }

int pictureIndex(const QString& fileName)
{
    // Each index's generated name is tried in turn. The match is exact and case-sensitive, so
    // K1.gif or k01.gif gives -1.
    for (int i = 0; i < apparatus::ApparatusCount; ++i)
        if (fileName == pictureFile(i)) return i;
    return -1;
}

const std::vector<ExperimentTexts>& experimentTexts()
{
    using shell::ScreenId;
    // Built once. A screen without an entry here reads no texts.
    static const std::vector<ExperimentTexts> all = {
        {ScreenId::蒸留, {QStringLiteral("jouryu1.txt"), QStringLiteral("jouryu2.txt")}},
        {ScreenId::中和滴定, {QStringLiteral("chuuwa.txt")}},
        {ScreenId::キップの装置, {QStringLiteral("kippu.txt")}},
        {ScreenId::気体の乾燥, {QStringLiteral("kansou1.txt"), QStringLiteral("kansou2.txt")}},
    };
    return all;
}

QStringList experimentTexts(shell::ScreenId screen)
{
    // The first entry for the screen wins, and an unlisted screen gets an empty list.
    for (const ExperimentTexts& texts : experimentTexts())
        if (texts.screen == screen) return texts.files;
    return {};
}

QString soundFile(Sound sound)
{
    // As in folderName, only an out-of-range value gives the empty string.
    switch (sound) {
    case Sound::Right: return QStringLiteral("o.wav");
    case Sound::Wrong: return QStringLiteral("x.wav");
    case Sound::Passed: return QStringLiteral("gokaku.wav");
    }
    return {};
}

QString soundPath(const QString& base, Sound sound) { return path(base, Folder::Sounds, soundFile(sound)); }

}  // namespace data
