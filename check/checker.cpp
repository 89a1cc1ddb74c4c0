// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker.h"

#include "lists.h"

#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "explanation/explanation.h"
#include "formats/codepage932.h"
#include "screens.h"
#include "shell/errors.h"
#include "shell/files.h"
#include "formats/gif.h"
#include "formats/text.h"
#include "formats/wav.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

namespace check {

namespace {

using formats::LineEnd;
using formats::RawLine;

using data::Folder;

// Named in the UTF-8, UTF-16 and LF messages as the tool that turns such a text into what the
// program reads.
const QString converter = QStringLiteral("verminas-text-to-data");

// Pads to two digits before upper-casing, so 10 gives "a", then "0a", then "0x0A".
QString hex(unsigned char b) { return QStringLiteral("0x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper(); }

// Each byte is written as by the one-byte form, joined with single spaces: two bytes give, for
// example, "0x0A 0xFF".
QString hex(const QByteArray& bytes)
{
    QStringList parts;
    for (char b : bytes) parts << hex(static_cast<unsigned char>(b));
    return parts.join(QLatin1Char(' '));
}

// ------------------------------------------------------------ text

bool isPrivateUse(QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; }

// What is wrong inside one line of code page 932, each at its first place.
struct LineFaults {
    // Columns count characters from 1, a two-byte character once. 0 means that fault was not met,
    // so only the first of each kind is kept.
    int badColumn = 0;       // bytes that are no character of code page 932
    QByteArray badBytes;
    bool cutAtEnd = false;   // the line stops after the first byte of a two-byte character
    int controlColumn = 0;   // a control character (shown as nothing or as a mark)
    // The byte found at controlColumn, shown in hex in the message.
    unsigned char control = 0;
    int privateColumn = 0;   // a user-defined character, which no font has
};

// Walks one line character by character with readCp932. Control bytes are sought only among
// one-byte characters, user-defined characters only among two-byte ones, and a position that
// yields no character is a bad column.
LineFaults scanLine(const char* p, qsizetype n)
{
    LineFaults f;
    int column = 1;
    // The column grows once per character, not per byte, because i moves by the step's length.
    for (qsizetype i = 0; i < n; ++column) {
        const auto b = static_cast<unsigned char>(p[i]);
        const formats::Cp932Step step = formats::readCp932(p + i, n - i);
        if (step.character == formats::Cp932Step::NoCharacter) {
            if (!f.badColumn) {
                f.badColumn = column, f.badBytes = QByteArray(p + i, step.length);
                // Marked as cut only when the bad byte is a lead byte standing last in the line,
                // so the second byte is missing rather than wrong.
                f.cutAtEnd = formats::isCp932LeadByte(b) && i + 1 >= n;
            }
        } else if (step.length == 2) {
            if (isPrivateUse(QChar(step.character)) && !f.privateColumn) f.privateColumn = column;
        } else if ((b < 0x20 || b == 0x7F) && !f.controlColumn) {
            f.controlColumn = column, f.control = b;
        }
        i += step.length;
    }
    return f;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(const QByteArray& bytes)
{
    // lo and hi bound only the first continuation byte. E0 with A0 up rules out overlong
    // three-byte forms, ED up to 9F rules out surrogates, F0 from 90 rules out overlong four-byte
    // forms, and F4 up to 8F stops at U+10FFFF. C0, C1 and F5 up fail at once.
    const qsizetype n = bytes.size();
    auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = at(i);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b < 0x80) more = 0;
        else if (b >= 0xC2 && b <= 0xDF) more = 1;
        else if (b == 0xE0) more = 2, lo = 0xA0;
        else if (b == 0xED) more = 2, hi = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) more = 2;
        else if (b == 0xF0) more = 3, lo = 0x90;
        else if (b == 0xF4) more = 3, hi = 0x8F;
        else if (b >= 0xF1 && b <= 0xF3) more = 3;
        else return false;
        // A sequence needing more bytes than remain fails: with E3 as the next-to-last byte, more
        // is 2 and i + 2 equals n.
        if (i + more >= n && more > 0) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char c = at(i + k);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
        }
        i += 1 + more;
    }
    return true;
}

// Kana, kanji and the full-width forms: UTF-8 bytes that happen to be code
// page 932 as well show none of them when read as UTF-8 by chance.
bool hasJapanese(const QString& text)
{
    // U+3000–30FF holds Japanese punctuation, hiragana and katakana; 4E00–9FFF the unified
    // ideographs; FF01–FF9F the full-width forms and half-width katakana.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F);
    });
}

}  // namespace

// Pictures and texts, one per apparatus, are given as first … last; experiment texts and sounds
// are listed one by one, all joined by the Japanese comma.
QString knownNames()
{
    const int last = apparatus::ApparatusCount - 1;
    QStringList names{data::pictureFile(0) + QStringLiteral(" … ") + data::pictureFile(last),
                      data::textFile(0) + QStringLiteral(" … ") + data::textFile(last)};
    for (const data::ExperimentTexts& texts : data::experimentTexts()) names += texts.files;
    for (data::Sound sound : data::Sounds) names += data::soundFile(sound);
    return names.join(QStringLiteral("、"));
}

QString Problem::text() const
{
    QString where = path;
    if (line > 0) where += QLatin1Char(':') + QString::number(line);
    if (line > 0 && column > 0) where += QLatin1Char(':') + QString::number(column);
    return where + QLatin1String(": ") + message;
}

Checker::Checker() : lists_(std::make_unique<ListRoom>()) {}
Checker::~Checker() = default;

// Appends in call order. checkText instead gathers its own findings and sorts them before adding.
void Checker::report(const QString& path, int line, int column, const QString& message)
{
    problems_.push_back({path, line, column, message});
}

// True only for something QFileInfo takes as a file. Anything else that exists, a symbolic link
// whose target is gone included, is reported as not a plain file; a missing name is reported as
// missing, with a clue when only its case differs.
bool Checker::checkPresent(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile()) return true;
    if (info.exists() || info.isSymLink()) {
        report(path, 0, 0, info.isDir() ? QStringLiteral("フォルダーになっています。ファイルでなければなりません。")
                                       : QStringLiteral("通常のファイルではありません。"));
        return false;
    }
    // Copied from another system, names often change case; the program finds only the exact name.
    const QDir dir = info.dir();
    // A name differing only in case, such as K1.GIF for k1.gif, is reported with both spellings.
    for (const QString& other : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        if (other.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            report(path, 0, 0, QStringLiteral("ファイルがありません（%1 はありますが、名前は大文字・小文字まで %2 と同じでなければなりません）。")
                                   .arg(other, info.fileName()));
            return false;
        }
    report(path, 0, 0, QStringLiteral("ファイルがありません。"));
    return false;
}

// A folder is a data root when any of the three data subfolders exists in it. Otherwise its own
// name says which kind it is, and its parent is passed as base: ".../data/説明" checks the texts of
// ".../data".
void Checker::checkFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists()) return report(folder, 0, 0, QStringLiteral("フォルダーがありません。"));
    if (!info.isDir()) return report(folder, 0, 0, QStringLiteral("フォルダーではありません。"));

    const QDir dir(folder);
    const bool holdsData = std::any_of(std::begin(data::Folders), std::end(data::Folders), [&](Folder f) {
        return QFileInfo::exists(dir.filePath(data::folderName(f)));
    });
    if (!holdsData) {
        // 器具, 説明 or 音声 itself: its name says what it holds.
        const QString name = info.fileName();
        const QString base = info.absolutePath();
        if (name == data::folderName(Folder::Pictures)) return checkPictures(base);
        if (name == data::folderName(Folder::Texts)) return checkTexts(base);
        if (name == data::folderName(Folder::Sounds)) return checkSounds(base);
        return report(folder, 0, 0, QStringLiteral("データのフォルダーではありません（器具、説明、音声 のどれもありません）。"
                                                   "それらが入ったフォルダーか、器具、説明、音声 のフォルダーそのものを指定してください。"));
    }
    // Each missing or non-folder subfolder is reported by itself, and the other kinds are still
    // checked.
    auto present = [&](Folder kind) {
        const QString path = folder + QLatin1Char('/') + data::folderName(kind);
        const QFileInfo f(path);
        if (f.isDir()) return true;
        report(path, 0, 0, f.exists() ? QStringLiteral("フォルダーではありません。") : QStringLiteral("フォルダーがありません。"));
        return false;
    };
    if (present(Folder::Pictures)) checkPictures(folder);
    if (present(Folder::Texts)) checkTexts(folder);
    if (present(Folder::Sounds)) checkSounds(folder);
}

// One picture per apparatus index from 0 to ApparatusCount − 1; a file that is not present is
// reported and not opened.
void Checker::checkPictures(const QString& base)
{
    for (int i = 0; i < apparatus::ApparatusCount; ++i) {
        const QString path = data::picturePath(base, i);
        if (checkPresent(path)) checkPicture(path);
    }
}

// The texts checked are those screens::listedTexts() names, each judged under its listed file
// name.
void Checker::checkTexts(const QString& base)
{
    for (const screens::ListedText& text : screens::listedTexts()) {
        const QString path = data::path(base, Folder::Texts, text.file);
        if (checkPresent(path)) checkText(path, text.file);
    }
}

void Checker::checkSounds(const QString& base)
{
    for (data::Sound sound : data::Sounds) {
        const QString path = data::soundPath(base, sound);
        if (checkPresent(path)) checkSound(path);
    }
}

// The name is tried as a picture, then as a text a list shows, then as a sound; the first match
// decides. Presence is checked first, so a missing file gets only that message.
void Checker::checkFile(const QString& path)
{
    if (!checkPresent(path)) return;
    const QString name = QFileInfo(path).fileName();
    if (data::pictureIndex(name) >= 0) return checkPicture(path);
    if (ListRoom::shows(name)) return checkText(path, name);
    for (data::Sound sound : data::Sounds)
        if (name == data::soundFile(sound)) return checkSound(path);
    report(path, 0, 0, QStringLiteral("プログラムが読むファイルの名前ではありません（%1 のどれかです）。").arg(knownNames()));
}

// The raw read, with the picture size limit, comes first so that a truncated GIF gets its own
// message before decoding. Either read's error becomes the only problem for the file. A picture
// wider or taller than the explanation's picture box is reported once, with both sizes.
void Checker::checkPicture(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = shell::readDataFile(path, shell::MaxPictureBytes);
    } catch (const shell::DataFileError& e) {
        return report(path, 0, 0, e.reason());
    }
    if (formats::gifShape(bytes) == formats::GifShape::Cut)
        return report(path, 0, 0, QStringLiteral("GIF ファイルが途中で切れています（%1 バイトで終わっています）。コピーし直してください。").arg(bytes.size()));
    QImage image;
    try {
        image = shell::readPicture(path);
    } catch (const shell::DataFileError& e) {
        return report(path, 0, 0, e.reason());
    }
    const QSize box = explanation::Explanation::pictureBox();
    if (image.width() > box.width() || image.height() > box.height())
        report(path, 0, 0, QStringLiteral("絵が大きすぎます（%1 × %2 ピクセル）。説明画面の絵の枠は %3 × %4 ピクセルで、"
                                          "はみ出すと器具の名前を隠します。")
                               .arg(image.width()).arg(image.height()).arg(box.width()).arg(box.height()));
}

void Checker::checkText(const QString& path, const QString& name)
{
    QByteArray bytes;
    try {
        bytes = shell::readTextFile(path);
    } catch (const shell::DataFileError& e) {
        return report(path, 0, 0, e.reason());
    }
    // Notepad's "Unicode": every other byte is zero, and every line would be
    // reported on its own.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return report(path, 0, 0, QStringLiteral("UTF-16（メモ帳の「Unicode」）で書かれています。プログラムが読むのはシフト JIS（コードページ 932）です。"
                                                 "%1 で変換してください。").arg(converter));
    const std::vector<RawLine> raw = formats::splitLines(bytes);
    // A file that splits into no lines gives no problems.
    if (raw.empty()) return;

    std::vector<Problem> found;
    auto add = [&](int line, int column, const QString& message) { found.push_back({path, line, column, message}); };

    // A text saved as UTF-8 is wrong on almost every line: say so once. Its
    // bytes are sometimes code page 932 too (ろうと台 is 繧阪≧縺ｨ蜿ｰ), so
    // Japanese read as UTF-8 tells it as well as bytes that are no code page 932.
    bool cp932Clean = true;
    // Every line is scanned before anything is reported, because whether any line holds bytes that
    // are no code page 932 helps decide the encoding.
    std::vector<LineFaults> faults;
    faults.reserve(raw.size());
    for (const RawLine& l : raw) {
        faults.push_back(scanLine(bytes.constData() + l.begin, l.end - l.begin));
        if (faults.back().badColumn) cp932Clean = false;
    }
    // Valid UTF-8 alone is not enough, since plain ASCII is valid in both encodings. The text is
    // also taken as UTF-8 only when some byte is no code page 932, it begins with the UTF-8 mark,
    // or it decodes to Japanese. An ASCII-only file meets none of these and is read as code page
    // 932.
    const bool utf8 = isUtf8(bytes) && (!cp932Clean || bytes.startsWith("\xEF\xBB\xBF") || hasJapanese(QString::fromUtf8(bytes)));
    if (utf8)
        add(0, 0, QStringLiteral("UTF-8 で書かれています。プログラムが読むのはシフト JIS（コードページ 932）です。%1 で変換してください。").arg(converter));

    // The lines as the pupil is meant to see them.
    QStringList shown;
    for (size_t i = 0; i < raw.size(); ++i) {
        const QByteArray line = bytes.mid(raw[i].begin, raw[i].end - raw[i].begin);
        if (utf8) {
            QString s = QString::fromUtf8(line);
            // The mark is dropped from the first line so it counts neither as a column nor in the
            // measured width.
            if (i == 0 && s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
            shown << s;
        } else {
            shown << formats::decodeCp932(line);
        }
    }

    const int lineCount = int(raw.size());
    // True when no line ends in CR LF or CR. The file-wide message needs the first line to end in
    // LF, so a one-line file without any line end does not get it.
    const bool lfOnly = std::none_of(raw.begin(), raw.end(), [](const RawLine& l) { return l.ending == LineEnd::CrLf || l.ending == LineEnd::Cr; });
    if (lfOnly && raw.front().ending == LineEnd::Lf)
        add(0, 0, QStringLiteral("改行がすべて LF だけです。プログラムでは全部の行がつながって 1 行になります。"
                                 "改行を CR LF にしてください（%1 で変換できます）。").arg(converter));

    for (int i = 0; i < lineCount; ++i) {
        const int n = i + 1;
        const LineFaults& f = faults[size_t(i)];
        // Byte faults are judged only when the text is read as code page 932; in a UTF-8 text they
        // would repeat the file-wide message.
        if (!utf8) {
            // Only on a last line with no line end is the lone lead byte reported as the file
            // stopping mid-character; elsewhere the same bytes count as no character.
            if (f.cutAtEnd && i == lineCount - 1 && raw[size_t(i)].ending == LineEnd::None)
                add(n, f.badColumn, QStringLiteral("ファイルが 2 バイト文字の途中（%1）で終わっています。ファイルが切れていないか確かめてください。").arg(hex(f.badBytes)));
            else if (f.badColumn)
                add(n, f.badColumn, QStringLiteral("シフト JIS（コードページ 932）の文字ではないバイト（%1）があります。〓 と表示されます。").arg(hex(f.badBytes)));
            if (f.privateColumn)
                add(n, f.privateColumn, QStringLiteral("外字（利用者定義文字）があります。フォントにないので表示されません。"));
        }
        int controlColumn = f.controlColumn;
        unsigned char control = f.control;
        // For UTF-8 the search is done again on decoded characters, because scanLine's columns
        // count code page 932 characters, not these.
        if (utf8) {
            controlColumn = 0;
            const QString& s = shown[i];
            for (int k = 0; k < s.size() && !controlColumn; ++k)
                if (s[k].unicode() < 0x20 || s[k].unicode() == 0x7F) controlColumn = k + 1, control = static_cast<unsigned char>(s[k].unicode());
        }
        if (controlColumn)
            add(n, controlColumn, QStringLiteral("制御文字（%1）があります。正しく表示されません。").arg(hex(control)));
        // The column is one past the last shown character, where the break stands. In an LF-only
        // file the single file-wide message replaces these.
        if (raw[size_t(i)].ending == LineEnd::Lf && !lfOnly)
            add(n, int(shown[i].size()) + 1, QStringLiteral("この行は LF だけで終わっています。プログラムでは次の行とつながって 1 行になります。改行を CR LF にしてください。"));
    }
    // Not repeated when the last line was already reported as stopping mid-character, which
    // happens only when reading code page 932.
    if (raw.back().ending == LineEnd::None && !(faults.back().cutAtEnd && !utf8))
        add(lineCount, int(shown.back().size()) + 1, QStringLiteral("最後の行のあとに改行（CR LF）がありません。ファイルが切れていないか確かめ、改行を足してください。"));

    // Widths are measured on the shown lines, so a UTF-8 text is judged as it would look once
    // converted. Cut lines count from 0, hence the + 1.
    for (const Cut& c : lists_->cuts(name, shown))
        add(c.line + 1, c.column,
            QStringLiteral("行が一覧の幅に収まりません（%1 ピクセル、一覧は %2 ピクセル）。%3 文字目から右は切れて見えません。")
                .arg(c.width).arg(c.room).arg(c.column));

    // Stable, so findings at the same line and column keep the order they were added in.
    std::stable_sort(found.begin(), found.end(), [](const Problem& a, const Problem& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    problems_.insert(problems_.end(), found.begin(), found.end());
}

// Reads at most MaxWavBytes and reports the single fault readWav gives; most messages end by
// saying no sound is played.
void Checker::checkSound(const QString& path)
{
    QByteArray b;
    try {
        b = shell::readDataFile(path, formats::MaxWavBytes);
    } catch (const shell::DataFileError& e) {
        return report(path, 0, 0, e.reason());
    }
    using Fault = formats::Wav::Fault;
    const formats::Wav wav = formats::readWav(b);
    const QString silent = QStringLiteral("音が鳴りません。");
    switch (wav.fault) {
    case Fault::None: return;
    case Fault::NotWav: return report(path, 0, 0, QStringLiteral("WAV ファイルではありません。") + silent);
    case Fault::Cut:
        return report(path, 0, 0, QStringLiteral("WAV ファイルが途中で切れています（%1 バイトで終わっています）。コピーし直してください。").arg(wav.fileSize));
    case Fault::NoFormat: return report(path, 0, 0, QStringLiteral("WAV ファイルに形式（fmt）がないか、壊れています。") + silent);
    case Fault::NoData: return report(path, 0, 0, QStringLiteral("WAV ファイルに音（data）がありません。") + silent);
    case Fault::Compressed:
        return report(path, 0, 0, QStringLiteral("圧縮された WAV（形式 %1）です。%2PCM の WAV にしてください。").arg(wav.tag).arg(silent));
    case Fault::SampleSize:
        return report(path, 0, 0, (wav.isFloat() ? QStringLiteral("%1 ビットの浮動小数点の WAV です。") : QStringLiteral("%1 ビットの PCM の WAV です。")).arg(wav.bits) +
                                      silent + QStringLiteral("鳴るのは 8、16、24、32 ビットの PCM と 32 ビットの浮動小数点です。"));
    case Fault::Channels:
        return report(path, 0, 0, QStringLiteral("チャンネル数が %1 です。%2鳴るのは 1 から %3 チャンネルまでです。").arg(wav.channels).arg(silent).arg(formats::MaxWavChannels));
    case Fault::Rate:
        return report(path, 0, 0, QStringLiteral("サンプリング周波数が %1 Hz です。%2鳴るのは %3 Hz から %4 Hz までです。")
                                      .arg(wav.rate).arg(silent).arg(formats::MinWavRate).arg(formats::MaxWavRate));
    case Fault::FrameSize:
        // The expected frame is bits / 8 × channels bytes: 16 bits and 2 channels give 4.
        return report(path, 0, 0, QStringLiteral("WAV ファイルの形式（fmt）が食い違っています（1 フレーム %1 バイトとありますが、%2 ビット %3 チャンネルなら %4 バイトです）。%5")
                                      .arg(wav.blockAlign).arg(wav.bits).arg(wav.channels).arg(wav.bits / 8 * wav.channels).arg(silent));
    case Fault::NoFrames:
        // Empty data and data shorter than one frame get separate messages: 3 bytes with
        // blockAlign 4 falls in the second.
        if (wav.dataSize == 0) return report(path, 0, 0, QStringLiteral("音（data）が空です。") + silent);
        return report(path, 0, 0, QStringLiteral("音（data）が %1 バイトしかなく、1 フレーム（%2 バイト）に足りません。%3").arg(wav.dataSize).arg(wav.blockAlign).arg(silent));
    }
}

}  // namespace check
