// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the data files: the line rule, code page 932, and pictures.
#include "shell/controls.h"
#include "shell/errors.h"
#include "formats/text.h"
#include "shell/files.h"
#include "support.h"

#include <QFile>
#include <QRegularExpression>

using namespace shell;

// Qt Test cases for reading data files: line splitting and code page 932 decoding, the limits and
// error reasons of readTextLines, and readPicture on good and broken pictures. Each slot ending in
// _data supplies rows to the slot of the same name without that suffix.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void readsLinesIntoAList();
    void missingOrNotAFile_data();
    void missingOrNotAFile();
    void textLimits_data();
    void textLimits();
    void pictureTakesNaturalSizeAndTransparency();
    void brokenPictures_data();
    void brokenPictures();
};

// Only CR ends a line. A CR followed directly by an LF is one break, so "ab\r\n\ncd" keeps the
// second LF at the start of "\ncd". A trailing break adds no empty line, yet a file holding just
// one break gives a single empty line.
void FilesTest::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n") << QStringList{"ab", "cd"};
    QTest::newRow("lone CR") << QByteArray("ab\rcd\r") << QStringList{"ab", "cd"};
    // A lone LF is ordinary text, so the whole input stays one line with its LFs inside.
    QTest::newRow("lone LF is no break") << QByteArray("ab\ncd\n") << QStringList{"ab\ncd\n"};
    QTest::newRow("CR then LF then LF") << QByteArray("ab\r\n\ncd") << QStringList{"ab", "\ncd"};
    QTest::newRow("no final break") << QByteArray("ab\r\ncd") << QStringList{"ab", "cd"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("only a break") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("empty lines inside") << QByteArray("a\r\n\r\n\r\nb\r\n") << QStringList{"a", "", "", "b"};
    QTest::newRow("spaces kept") << QByteArray("\x81\x40\x81\x40x \r\n  y  \r\n")
                                 << QStringList{QStringLiteral("\u3000\u3000x "), "  y  "};
    QTest::newRow("cp932 specials") << QByteArray("\x87\x40\x81\x60\x81\x7C\x83\x41\r\n")
                                    << QStringList{QStringLiteral("①～－ア")};
    QTest::newRow("half-width katakana") << QByteArray("\xB1\xB2\xDE\r\n") << QStringList{QStringLiteral("ｱｲﾞ")};
    QTest::newRow("kanji and ascii") << QByteArray("\x8E\xC0\x8C\xB1 CO2\r\n") << QStringList{QStringLiteral("実験 CO2")};
    // A lead byte with nothing after it still yields a 〓 mark rather than being dropped.
    QTest::newRow("lone lead byte at the end") << QByteArray("a\x82") << QStringList{QStringLiteral("a〓")};
    // The CR after a lone lead byte is not taken as its trail byte, so the break still splits the
    // lines.
    QTest::newRow("lone lead byte before CR") << QByteArray("a\x82\r\nb") << QStringList{QStringLiteral("a〓"), "b"};
    QTest::newRow("NUL byte") << QByteArray("a\0b", 3) << QStringList{QStringLiteral("a〓b")};
    // A lead byte with an invalid trail byte gives two marks, one for each byte.
    QTest::newRow("invalid trail byte") << QByteArray("\x81\x7F") << QStringList{QStringLiteral("〓〓")};
    QTest::newRow("unassigned lead 0xFD") << QByteArray("x\xFDy") << QStringList{QStringLiteral("x〓y")};
}

// The decoded list is printed in full before comparing, so a failing row shows every line that
// came out.
void FilesTest::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    const QStringList got = formats::decodeLines(bytes);
    if (got != items) qWarning() << got;
    QCOMPARE(got, items);
}

namespace {
// A one-control screen to host lists and image boxes.
class HostScreen : public Screen {
public:
    // A cyan ground (0x00FFFF) with a hidden list box and a 15 by 15 image box at left 1500, top
    // 1530. The constructor calls build() so the controls can be looked up by name as soon as the
    // screen exists.
    explicit HostScreen(App& app)
        : Screen(app, ScreenId::メニュー,
                 {.caption = "host", .width = 3000, .height = 3000, .back = 0x00FFFF,
                  .controls = {{.name = "List1", .kind = Kind::List, .left = 0, .top = 0, .width = 1500, .height = 1500,
                                .visible = false},
                               {.name = "Image1", .kind = Kind::Image, .left = 1500, .top = 1530, .width = 15, .height = 15}}})
    {
        build();
    }
};

using testing::tinyGif;
}  // namespace

// setItems replaces the list rather than appending: after a.txt and then b.txt, only "three" is
// left. Loading items leaves the hidden list hidden.
void FilesTest::readsLinesIntoAList()
{
    testing::TestApp t;
    testing::Fixture f;
    f.write("a.txt", "one\r\ntwo\r\n");
    f.write("b.txt", "three\r\n");
    QCOMPARE(readTextLines(f.path() + "/a.txt"), (QStringList{"one", "two"}));
    HostScreen s(t.app);
    ListBox& list = s.list("List1");
    list.setItems(readTextLines(f.path() + "/a.txt"));
    list.setItems(readTextLines(f.path() + "/b.txt"));
    QCOMPARE(list.items(), QStringList{"three"});
    QVERIFY(list.isHidden());
}

// Each row gives a path under the fixture folder and a fragment of the Japanese reason the error
// must contain.
void FilesTest::missingOrNotAFile_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "説明/none.txt" << "ファイルが見つかりません";
    QTest::newRow("missing folder") << "none/s1.txt" << "ファイルが見つかりません";
    QTest::newRow("a folder") << "説明" << "フォルダーです";
#ifndef Q_OS_WIN  // no named pipes or symbolic links among a pupil's Windows files
    QTest::newRow("pipe") << "fifo" << "通常のファイルではありません";
    QTest::newRow("link to nothing") << "dangling" << "リンクの先のファイルが見つかりません";
    QTest::newRow("link loop") << "loop/s1.txt" << "循環しています";
#endif
}

void FilesTest::missingOrNotAFile()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    testing::TestApp t;
    testing::Fixture f;
#ifndef Q_OS_WIN
    // The named pipe is made through the shell's mkfifo, and the test requires its exit status to
    // be 0.
    QCOMPARE(::system(QByteArray("mkfifo '" + f.path().toUtf8() + "/fifo'").constData()), 0);
    QVERIFY(QFile::link(f.path() + "/none.txt", f.path() + "/dangling"));
    // The link points at itself, so "loop/s1.txt" can never resolve.
    QVERIFY(QFile::link(f.path() + "/loop", f.path() + "/loop"));
#endif
    const QString path = f.path() + "/" + relative;
    // Both readers must throw DataFileError carrying the exact path. Only the text reader's reason
    // and the app's error message are checked beyond that.
    try {
        readTextLines(path);
        QFAIL("no error");
    } catch (const DataFileError& e) {
        QCOMPARE(e.path(), path);
        QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
        QVERIFY2(t.app.errorText(e).contains(path), "the message names the file");
    }
    try {
        readPicture(path);
        QFAIL("no error");
    } catch (const DataFileError& e) {
        QCOMPARE(e.path(), path);
    }
}

// Rows probe each side of the limits. 1000 CRLF lines pass, while 1001 are refused with the count
// in the reason. 200000 lone CRs are refused too, since each CR is a break. 262144 bytes (256 KiB)
// with no break pass, and one byte more is refused for size.
void FilesTest::textLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");  // empty: shown
    QTest::newRow("1000 lines") << QByteArray("a\r\n").repeated(1000) << "";
    QTest::newRow("1001 lines") << QByteArray("a\r\n").repeated(1001) << "行が多すぎます（1001 行。読めるのは 1000 行までです）";
    QTest::newRow("200,000 breaks") << QByteArray(200000, '\r') << "行が多すぎます";
    QTest::newRow("256 KiB in one line") << QByteArray(256 * 1024, 'a') << "";
    QTest::newRow("one byte more") << QByteArray(256 * 1024 + 1, 'a') << "ファイルが大きすぎます";
}

void FilesTest::textLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    testing::TestApp t;
    testing::Fixture f;
    f.write("説明/s1.txt", bytes);
    try {
        const QStringList lines = readTextLines(f.path() + "/説明/s1.txt");
        QVERIFY2(refusal.isEmpty(), "shown");
        // The line count must equal what decodeLines gives for the same bytes, so the reader adds
        // no lines of its own.
        QCOMPARE(lines.size(), formats::decodeLines(bytes).size());
    } catch (const DataFileError& e) {
        QVERIFY2(!refusal.isEmpty() && e.reason().contains(refusal), qPrintable(e.reason()));
    }
}

// The box takes the picture's natural size in units of 15 per pixel: the 2 by 1 pixel image makes
// it 30 by 15, while left and top stay put. The box at 1500, 1530 sits at pixel 100, 102. The
// pixel there is red, and the next one shows the cyan ground through the transparent pixel.
void FilesTest::pictureTakesNaturalSizeAndTransparency()
{
    testing::TestApp t;
    testing::Fixture f;
    f.write("器具/k1.gif", tinyGif());
    HostScreen s(t.app);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    ImageBox& image = s.image("Image1");
    image.setPicture(QPixmap::fromImage(readPicture(f.path() + "/器具/k1.gif")));
    QCOMPARE(image.Width(), 30.0);
    QCOMPARE(image.Height(), 15.0);
    QCOMPARE(image.Left(), 1500.0);
    QCOMPARE(image.Top(), 1530.0);
    QCOMPARE(image.widget()->size(), QSize(2, 1));
    QCOMPARE(testing::pixel(s, {100, 102}), QColor(Qt::red));
    QCOMPARE(testing::pixel(s, {101, 102}), QColor(0x00FFFF));  // transparent: the ground shows
}

// Empty and text files are not GIF. A 20-byte prefix of a valid GIF is truncated. A header
// claiming 60000 by 60000 is refused with its size given in the reason.
void FilesTest::brokenPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "GIF の絵ではありません";
    QTest::newRow("text") << QByteArray("not a picture\r\n") << "GIF の絵ではありません";
    QTest::newRow("truncated") << tinyGif().left(20) << "途中で切れています";
    QTest::newRow("claims 60000 x 60000") << tinyGif(60000, 60000) << "大きすぎます（60000 × 60000 ピクセル）";
}

void FilesTest::brokenPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    testing::TestApp t;
    testing::Fixture f;
    f.write("器具/k1.gif", bytes);
    try {
        readPicture(f.path() + "/器具/k1.gif");
        QFAIL("no error");
    } catch (const DataFileError& e) {
        QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
        // Passes when the reason has no run of three Latin letters, or when it mentions GIF.
        QVERIFY2(!e.reason().contains(QRegularExpression("[A-Za-z]{3}")) || e.reason().contains("GIF"), "in Japanese");
    }
}

VERMINAS_TEST_MAIN(FilesTest)
#include "test_files.moc"
