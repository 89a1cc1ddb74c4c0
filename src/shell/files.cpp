#include "files.h"

#include "controls.h"
#include "errors.h"
#include "formats/codepage932.h"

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

enum class GifShape { NotGif, Cut, Whole };

// Walks a GIF's blocks. Qt's reader shows what it decoded of an image whose
// data ends early, so a file cut inside a block is refused here instead of
// being shown half drawn. Data that ends at a block boundary after an image is
// whole enough (some writers leave out the trailer).
GifShape gifShape(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return GifShape::NotGif;
    auto colourTable = [](unsigned char flags) -> qsizetype { return (flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0; };
    qsizetype i = 13 + colourTable(b[10]);
    auto subBlocks = [&]() {
        while (i < n) {
            const unsigned char length = b[i++];
            if (length == 0) return true;
            i += length;
        }
        return false;
    };
    bool image = false;
    while (true) {
        if (i > n) return GifShape::Cut;
        if (i == n) return image ? GifShape::Whole : GifShape::Cut;
        const unsigned char introducer = b[i++];
        if (introducer == 0x3B) return GifShape::Whole;
        if (introducer == 0x21) {
            if (++i > n || !subBlocks()) return GifShape::Cut;
        } else if (introducer == 0x2C) {
            if (i + 9 > n) return GifShape::Cut;
            i += 9 + colourTable(b[i + 8]);
            if (++i > n || !subBlocks()) return GifShape::Cut;  // the LZW code size, then the data
            image = true;
        } else {
            // Not a block: the decoder stops here too.
            return image ? GifShape::Whole : GifShape::Cut;
        }
    }
}

}  // namespace

QStringList decodeLines(const QByteArray& bytes)
{
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    auto add = [&](qsizetype from, qsizetype to) { lines.append(formats::decodeCp932(QByteArrayView(data + from, to - from))); };
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r') continue;
        add(start, i);
        if (i + 1 < size && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < size) add(start, size);
    return lines;
}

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
    switch (gifShape(bytes)) {
    case GifShape::NotGif: throw DataFileError(path, QStringLiteral("画像として読めません（GIF ではありません）。"));
    case GifShape::Cut: throw DataFileError(path, QStringLiteral("画像として読めません（GIF が途中で切れています）。"));
    case GifShape::Whole: break;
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
    list.setItems(decodeLines(readDataFile(path)));
}

void LoadPictureFile(ImageBox& image, const QString& path)
{
    image.setPicture(QPixmap::fromImage(readPicture(path)));
}

}  // namespace shell
