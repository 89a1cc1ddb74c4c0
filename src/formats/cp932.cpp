#include "cp932.h"

#include <QStringDecoder>

namespace formats::cp932 {

QString decode(QByteArrayView bytes, bool* error)
{
    // ICU's Shift_JIS is Windows' mapping (0x8160 is U+FF5E, 0x8740 is ①).
    QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (error) *error = decoder.hasError();
    return text;
}

}  // namespace formats::cp932
