// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the data files: bounded, off the event thread, and every fault
// thrown as a DataFileError that names the file (the formats are in formats/).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace shell {

// Reads a whole regular file of at most maxBytes, or throws DataFileError naming it.
// The window keeps painting while it reads; a read that has not ended within
// the limit (a file share that stalls) is given up.
QByteArray readDataFile(const QString& path, qint64 maxBytes);

// How readDataFile reads, and how long it waits; tests replace them.
struct DataFileReading {
    std::function<QByteArray(const QString& path, qint64 maxBytes)> read;
    std::chrono::milliseconds limit{10000};
};
DataFileReading& dataFileReading();
// The bytes of a text file within the text limits below, or throws.
QByteArray readTextFile(const QString& path);
// A text's lines as a list shows them, or throws DataFileError naming the file.
QStringList readTextLines(const QString& path);
// Reads and decodes a picture, or throws DataFileError naming the file.
QImage readPicture(const QString& path);

// Limits that keep a broken or hostile data file from eating the machine. A
// real text has tens of lines and a few kilobytes; a real picture a few
// kilobytes. The limits leave room for a hundred times that.
inline constexpr qint64 MaxTextBytes = 256 * 1024;
inline constexpr qsizetype MaxTextLines = 1000;
inline constexpr qint64 MaxPictureBytes = 8 * 1024 * 1024;
inline constexpr int MaxPictureMegabytes = 64;  // decoded

}  // namespace shell
