// Reading the data files into the controls that show them (the formats are in formats/).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace shell {

class ListBox;
class ImageBox;

// Reads a whole regular file, or throws DataFileError naming it.
QByteArray readDataFile(const QString& path);
// Reads and decodes a picture, or throws DataFileError naming the file.
QImage readPicture(const QString& path);

void FillListFromFile(ListBox& list, const QString& path);
void LoadPictureFile(ImageBox& image, const QString& path);

// Limits that keep a broken or hostile data file from eating the machine.
inline constexpr qint64 MaxTextBytes = 32 * 1024 * 1024;
inline constexpr int MaxPictureMegabytes = 64;

}  // namespace shell
