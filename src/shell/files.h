// Reading the data files: texts (code page 932, lines ended by CR) and pictures.
#pragma once

#include "formats/codepage932.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace shell {

class ListBox;
class ImageBox;

using formats::Undecodable;

// The lines of a text: a line ends at CR, and an LF right after that CR belongs
// to the same break; an LF alone ends nothing. A last line without a break is
// still a line; a break at the very end adds no empty line.
QStringList decodeLines(const QByteArray& bytes);

// Reads a whole regular file of at most maxBytes, or throws DataFileError naming it.
QByteArray readDataFile(const QString& path, qint64 maxBytes);
// The bytes of a text file within the text limits below, or throws.
QByteArray readTextFile(const QString& path);
// Reads and decodes a picture, or throws DataFileError naming the file.
QImage readPicture(const QString& path);

void FillListFromFile(ListBox& list, const QString& path);
void LoadPictureFile(ImageBox& image, const QString& path);

// Limits that keep a broken or hostile data file from eating the machine. A
// real text has tens of lines and a few kilobytes; a real picture a few
// kilobytes. The limits leave room for a hundred times that.
inline constexpr qint64 MaxTextBytes = 256 * 1024;
inline constexpr qsizetype MaxTextLines = 1000;
inline constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
inline constexpr int MaxPictureMegabytes = 64;  // decoded
inline constexpr qint64 MaxSoundBytes = 64 * 1024 * 1024;

}  // namespace shell
