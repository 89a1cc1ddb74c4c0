#include "files.h"

#include "controls.h"
#include "errors.h"
#include "formats/gif.h"
#include "formats/text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace shell {

namespace {

void checkRegularFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) throw DataFileError(path, QStringLiteral("ファイルが見つかりません。"));
    // A folder, a pipe or a device is refused before it is opened, so nothing can hang on it.
    if (!info.isFile()) throw DataFileError(path, QStringLiteral("通常のファイルではありません。"));
}

}  // namespace

QByteArray readDataFile(const QString& path)
{
    checkRegularFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw DataFileError(path, QStringLiteral("ファイルを開けません（%1）。").arg(file.errorString()));
    if (file.size() > MaxTextBytes) throw DataFileError(path, QStringLiteral("ファイルが大きすぎます。"));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw DataFileError(path, QStringLiteral("ファイルを読めません（%1）。").arg(file.errorString()));
    return bytes;
}

QImage readPicture(const QString& path)
{
    const QByteArray bytes = readDataFile(path);
    switch (formats::gifShape(bytes)) {
    case formats::GifShape::NotGif: throw DataFileError(path, QStringLiteral("画像として読めません（GIF ではありません）。"));
    case formats::GifShape::Cut: throw DataFileError(path, QStringLiteral("画像として読めません（GIF が途中で切れています）。"));
    case formats::GifShape::Whole: break;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // GIF only: another format's decoder never sees a picture file.
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    QImageReader::setAllocationLimit(MaxPictureMegabytes);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw DataFileError(path, QStringLiteral("画像として読めません（%1）。").arg(reader.errorString()));
    return image;
}

void FillListFromFile(ListBox& list, const QString& path)
{
    list.clear();  // already empty when the file then fails
    list.setItems(formats::decodeLines(readDataFile(path)));
}

void LoadPictureFile(ImageBox& image, const QString& path)
{
    image.setPicture(QPixmap::fromImage(readPicture(path)));
}

}  // namespace shell
