// SPDX-License-Identifier: GPL-3.0-or-later
// The files that lie beside the program: the folders 器具, 説明 and 音声, and
// which file in them each screen reads. The one place that knows their names;
// the screens, the data checker and the benchmarks all ask here.
#pragma once

#include "shell/app.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {

enum class Folder { Pictures, Texts, Sounds };
inline constexpr Folder Folders[] = {Folder::Pictures, Folder::Texts, Folder::Sounds};
QString folderName(Folder folder);  // 器具, 説明, 音声
// A file in one of the folders below base (App::BaseFolder: no trailing separator).
QString path(const QString& base, Folder folder, const QString& file);

// Apparatus index i (0 … 39) has its picture k<i+1>.gif in 器具 and its text
// s<i+1>.txt in 説明.
QString pictureFile(int index);
QString textFile(int index);
QString picturePath(const QString& base, int index);
QString textPath(const QString& base, int index);
// The apparatus a picture's file name belongs to, or -1.
int pictureIndex(const QString& fileName);

// The texts in 説明 that an experiment screen shows, one for each of its
// lists, the explanation's first, then the precautions'.
struct ExperimentTexts {
    shell::ScreenId screen;
    QStringList files;
};
const std::vector<ExperimentTexts>& experimentTexts();
QStringList experimentTexts(shell::ScreenId screen);

// The drill's sounds in 音声: ○, × and the medal's fanfare.
enum class Sound { Right, Wrong, Passed };
inline constexpr Sound Sounds[] = {Sound::Right, Sound::Wrong, Sound::Passed};
QString soundFile(Sound sound);  // o.wav, x.wav, gokaku.wav
QString soundPath(const QString& base, Sound sound);

}  // namespace data
