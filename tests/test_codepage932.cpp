// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 from the build's own table: Windows' mapping, and every byte
// sequence read as the program read it with Qt's ICU converter before.
#include "cp932_dump.h"
#include "formats/codepage932.h"
#include "support.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <random>

using namespace formats;

namespace {

// How the program decoded a line through ICU before it had its own table
// (Linux only: a Qt without ICU has no Shift_JIS converter).
QString decodedByIcu(QByteArrayView line)
{
    static QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    decoder.resetState();
    for (QChar& ch : text)
        if (ch == QChar(0x001A) || ch == QChar(0xFFFD) || ch == QChar(0x0000)) ch = QChar(Undecodable);
    qsizetype i = 0;
    while (i < line.size()) {
        const auto b = static_cast<unsigned char>(line[i]);
        i += ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    }
    if (i > line.size()) text.append(QChar(Undecodable));  // ended inside a character
    return text;
}

// ICU's Shift_JIS is IBM's: it maps 0x1A to U+001C, 0x1C to U+007F and 0x7F
// to U+001A. Windows maps them to themselves, and NUL, SUB and DEL show as 〓.
QString asWindowsWouldHaveIt(QString icu)
{
    for (QChar& ch : icu) {
        if (ch == QChar(0x001C)) ch = QChar(Undecodable);
        else if (ch == QChar(0x007F)) ch = QChar(0x001C);
    }
    return icu;
}

bool haveIcu() { return QStringDecoder("Shift_JIS").isValid(); }

QString codes(const QString& s)
{
    QStringList out;
    for (QChar c : s) out << QString::number(c.unicode(), 16).toUpper();
    return out.join(' ');
}

}  // namespace

class Codepage932Test : public QObject {
    Q_OBJECT
private slots:
    void windowsMapping_data();
    void windowsMapping();
    void everyOneAndTwoByteLineAsBefore();
    void longerLinesAsBefore();
    void dumpIsTheSameOnEveryBuild();
};

void Codepage932Test::windowsMapping_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Values from Microsoft's table for code page 932.
    QTest::newRow("ASCII backslash and tilde") << QByteArray("\x5C\x7E") << QStringLiteral("\\~");
    QTest::newRow("half-width katakana") << QByteArray("\xA1\xDF") << QStringLiteral("\uFF61\uFF9F");
    QTest::newRow("wave dash is full-width tilde") << QByteArray("\x81\x60") << QStringLiteral("\uFF5E");
    QTest::newRow("minus, parallel, yen row") << QByteArray("\x81\x7C\x81\x61\x81\x5F") << QStringLiteral("\uFF0D\u2225\uFF3C");
    QTest::newRow("cent, pound, not") << QByteArray("\x81\x91\x81\x92\x81\xCA") << QStringLiteral("\uFFE0\uFFE1\uFFE2");
    QTest::newRow("JIS level 1 and 2") << QByteArray("\x88\x9F\xEA\xA4") << QStringLiteral("亜熙");
    QTest::newRow("NEC row 13") << QByteArray("\x87\x40\x87\x54\x87\x82\x87\x90") << QStringLiteral("①Ⅰ№≒");
    QTest::newRow("NEC-selected IBM") << QByteArray("\xED\x40\xEE\xEF\xEE\xF9") << QStringLiteral("纊ⅰ￢");
    QTest::newRow("IBM extensions") << QByteArray("\xFA\x40\xFA\x55\xFC\x4B") << QStringLiteral("ⅰ￤黑");
    QTest::newRow("user-defined area") << QByteArray("\xF0\x40\xF9\xFC") << QStringLiteral("\uE000\uE757");
    // The program's own rule where Windows has no character.
    QTest::newRow("unassigned pair is one mark") << QByteArray("\x85\x40x\x81\xAD") << QStringLiteral("〓x〓");
    QTest::newRow("lead before a space keeps the space") << QByteArray("\x82\x20y") << QStringLiteral("〓 y");
    QTest::newRow("lead before a byte past 0xFC") << QByteArray("\x81\xFD") << QStringLiteral("〓〓");
    QTest::newRow("lead before a lead") << QByteArray("\x81\x81\x40") << QStringLiteral("＝@");
    QTest::newRow("single bytes with no character") << QByteArray("\x80\xA0\xFD\xFE\xFF") << QStringLiteral("〓〓〓〓〓");
    QTest::newRow("NUL, SUB, DEL are no text") << QByteArray("\x00\x1A\x7F", 3) << QStringLiteral("〓〓〓");
    QTest::newRow("other controls stay") << QByteArray("\x1C\t\x1B") << QStringLiteral("\u001C\t\u001B");
}

void Codepage932Test::windowsMapping()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(codes(decodeCp932(bytes)), codes(text));
}

void Codepage932Test::everyOneAndTwoByteLineAsBefore()
{
    if (!haveIcu()) QSKIP("no ICU converter to compare with");
    int compared = 0;
    auto compare = [&](QByteArrayView bytes) {
        const QString expected = asWindowsWouldHaveIt(decodedByIcu(bytes));
        const QString got = decodeCp932(bytes);
        if (got != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, before %3").arg(QString::fromLatin1(bytes.toByteArray().toHex(' ')), codes(got), codes(expected))));
        ++compared;
    };
    for (int b = 0; b < 256; ++b) {
        const char one[1] = {char(b)};
        compare(QByteArrayView(one, 1));
    }
    for (int lead = 0; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail) {
            const char two[2] = {char(lead), char(trail)};
            compare(QByteArrayView(two, 2));
        }
    QCOMPARE(compared, 256 + 65536);
}

void Codepage932Test::longerLinesAsBefore()
{
    if (!haveIcu()) QSKIP("no ICU converter to compare with");
    // Lines of three to eight bytes, drawn mostly from the bytes where the
    // rules meet: lead bytes, the trail range's edges, controls, kana.
    const unsigned char edges[] = {0x00, 0x1A, 0x1C, 0x20, 0x3F, 0x40, 0x41, 0x7E, 0x7F, 0x80, 0x81, 0x85, 0x87,
                                   0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xEB, 0xED, 0xEF, 0xF0, 0xF9, 0xFA, 0xFC, 0xFD, 0xFF};
    std::mt19937 random(932);
    for (int n = 0; n < 200000; ++n) {
        QByteArray line;
        const int length = 3 + int(random() % 6);
        for (int k = 0; k < length; ++k)
            line += char(random() % 2 ? edges[random() % std::size(edges)] : random() % 256);
        const QString expected = asWindowsWouldHaveIt(decodedByIcu(line));
        const QString got = decodeCp932(line);
        if (got != expected) QFAIL(qPrintable(QStringLiteral("%1: %2, before %3").arg(QString::fromLatin1(line.toHex(' ')), codes(got), codes(expected))));
    }
}

void Codepage932Test::dumpIsTheSameOnEveryBuild()
{
    // The hash of what the Linux build decodes (checked against ICU above);
    // a build for another system must give the very same.
    // On a mismatch: verminas-cp932-dump FILE on both, then diff.
    const QByteArray hash = QCryptographicHash::hash(testing::cp932Dump(), QCryptographicHash::Sha256).toHex();
    QCOMPARE(hash, QByteArray("2f7eb6dac30869ee496d4ecfb256d8c288517eb2798491d9630358cf35ea35be"));
}

VERMINAS_TEST_MAIN(Codepage932Test)
#include "test_codepage932.moc"
