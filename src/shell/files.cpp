// SPDX-License-Identifier: GPL-3.0-or-later
#include "files.h"

#include "errors.h"
#include "formats/gif.h"
#include "formats/text.h"
#include "platform/platform.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <exception>
#include <memory>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

// Why a path cannot be read, in words a teacher can act on.
QString reasonFor(std::error_code ec)
{
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return QStringLiteral("ファイルを読む権限がありません。");
    if (ec == std::errc::too_many_symbolic_link_levels)
        return QStringLiteral("シンボリックリンクが循環しています（リンクがリンク自身を指しています）。");
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return QStringLiteral("ファイルが見つかりません。");
    if (ec == std::errc::filename_too_long) return QStringLiteral("ファイルの場所（パス）が長すぎます。");
    if (ec == std::errc::is_a_directory) return QStringLiteral("ファイルではなくフォルダーです。");
    return QStringLiteral("ファイルを開けません（エラー番号 %1）。").arg(ec.value());
}

void checkRegularFile(const QString& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(platform::filePath(path), ec);
    if (ec || !std::filesystem::exists(status)) {
        std::error_code linkEc;
        // A link whose target is gone is told apart from a missing file.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(platform::filePath(path), linkEc)) &&
            (!ec || ec == std::errc::no_such_file_or_directory))
            throw DataFileError(path, QStringLiteral("シンボリックリンクの先のファイルが見つかりません。"));
        throw DataFileError(path, reasonFor(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    // A folder, a pipe or a device is refused before it is opened, so nothing can hang on it.
    if (std::filesystem::is_directory(status)) throw DataFileError(path, reasonFor(std::make_error_code(std::errc::is_a_directory)));
    if (!std::filesystem::is_regular_file(status)) throw DataFileError(path, QStringLiteral("通常のファイルではありません。"));
}

QString tooLarge(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("ファイルが大きすぎます（%1 バイト。読めるのは %2 バイトまでです）。").arg(size).arg(maxBytes);
}

QByteArray readNow(const QString& path, qint64 maxBytes)
{
    checkRegularFile(path);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) throw DataFileError(path, reasonFor(platform::lastOpenError()));
    if (file.size() > maxBytes) throw DataFileError(path, tooLarge(file.size(), maxBytes));
    // Never more than the limit, even from a file that claims no size and
    // does not end (some files in /proc, a device's file).
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) throw DataFileError(path, tooLarge(bytes.size(), maxBytes));
    if (file.error() != QFileDevice::NoError || (file.size() > 0 && bytes.size() != file.size()))
        throw DataFileError(path, QStringLiteral("ファイルを最後まで読めません（読み取りエラー）。"));
    return bytes;
}

}  // namespace

DataFileReading& dataFileReading()
{
    static DataFileReading reading{readNow};
    return reading;
}

QByteArray readDataFile(const QString& path, qint64 maxBytes)
{
    // Shared with the reading thread, which a stalled read leaves behind.
    struct Result {
        QByteArray bytes;
        std::exception_ptr error;
    };
    auto result = std::make_shared<Result>();
    const DataFileReading& reading = dataFileReading();
    const bool ended = platform::runWithoutFreezing(
        [result, read = reading.read, path, maxBytes] {
            try {
                result->bytes = read(path, maxBytes);
            } catch (...) {
                result->error = std::current_exception();
            }
        },
        reading.limit);
    if (!ended)
        throw DataFileError(path, QStringLiteral("%1 秒待っても読み終わりません（ファイルのある共有フォルダーやディスクが応答していません）。")
                                      .arg(std::chrono::duration_cast<std::chrono::seconds>(reading.limit).count()));
    if (result->error) std::rethrow_exception(result->error);
    return std::move(result->bytes);
}

QImage readPicture(const QString& path)
{
    const QByteArray bytes = readDataFile(path, MaxPictureBytes);
    switch (formats::gifShape(bytes)) {
    case formats::GifShape::NotGif: throw DataFileError(path, QStringLiteral("GIF の絵ではありません。"));
    case formats::GifShape::Cut: throw DataFileError(path, QStringLiteral("GIF の絵が途中で切れています。"));
    case formats::GifShape::Whole: break;
    }
    // The decoder allocates the picture's whole canvas from its header first.
    const int canvasWidth = quint8(bytes[6]) | quint8(bytes[7]) << 8, canvasHeight = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    if (qint64(canvasWidth) * canvasHeight * 4 > qint64(MaxPictureMegabytes) * 1024 * 1024)
        throw DataFileError(path, QStringLiteral("絵が大きすぎます（%1 × %2 ピクセル）。").arg(canvasWidth).arg(canvasHeight));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // GIF only: another format's decoder never sees a picture file.
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    QImageReader::setAllocationLimit(MaxPictureMegabytes);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw DataFileError(path, QStringLiteral("GIF の絵のデータが壊れていて、読めません。"));
    return image;
}

QByteArray readTextFile(const QString& path)
{
    QByteArray bytes = readDataFile(path, MaxTextBytes);
    // Counted before anything is decoded: a file of nothing but breaks would
    // otherwise become millions of list items.
    const qsizetype breaks = bytes.count('\r');
    if (breaks > MaxTextLines)
        throw DataFileError(path, QStringLiteral("行が多すぎます（%1 行。読めるのは %2 行までです）。").arg(breaks).arg(MaxTextLines));
    return bytes;
}

QStringList readTextLines(const QString& path) { return formats::decodeLines(readTextFile(path)); }

}  // namespace shell
