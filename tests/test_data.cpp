// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped data and built-in pictures: sizes, grounds, encodings, and
// every text and picture where the screens expect it (verminas-check, run on
// the shipped data in test_check, measures every line in its list).
#include "apparatus/catalogue.h"
#include "data/layout.h"
#include "explanation/explanation.h"
#include "screens.h"
#include "formats/text.h"
#include "shell/files.h"
#include "support.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>

using namespace shell;

namespace {

// Compiled into the test, so the files checked are the ones this build wrote out; both
// data::picturePath and data::path take it as their root.
const QString built = QStringLiteral(VERMINAS_BUILD_DIR);

// Scans row by row and stops at the first pixel whose alpha is exactly 0; partly transparent
// pixels do not count, and an image with none at all returns false.
bool hasTransparency(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 0) return true;
    return false;
}

}  // namespace

class DataTest : public QObject {
    Q_OBJECT
private slots:
    // Each of the 40 drill pictures must have the size drillPictureSize gives for its index. If
    // its cyan flag is set, the ground must be opaque, with cyan in the top-left pixel; otherwise
    // at least one pixel must be fully transparent.
    void drillPicturesHaveTheirSizeAndGround()
    {
        for (int i = 0; i < 40; ++i) {
            // The index is padded to two digits with zeros, so index 7 gives ":/drill/a07.gif".
            const QString path = QStringLiteral(":/drill/a%1.gif").arg(i, 2, 10, QLatin1Char('0'));
            const QImage img(path);
            QVERIFY2(!img.isNull(), qPrintable(path));
            const apparatus::PictureSize& size = apparatus::drillPictureSize(i);
            QCOMPARE(img.size(), QSize(size.width, size.height));
            if (size.cyan) {
                QVERIFY2(!hasTransparency(img), qPrintable(path));
                QCOMPARE(img.pixelColor(0, 0), QColor(0x00FFFF));
            } else {
                QVERIFY2(hasTransparency(img), qPrintable(path));
            }
        }
    }

    void builtInPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("corner");  // invalid: transparent
        QTest::newRow("background") << ":/ui/background.gif" << QSize(768, 480) << QColor(0x0000FF);
        QTest::newRow("menu") << ":/ui/menu-desiccator.gif" << QSize(434, 335) << QColor(0x00FFFF);
        QTest::newRow("distillation") << ":/ui/distillation.gif" << QSize(446, 307) << QColor(0x00DDFF);
        QTest::newRow("titration") << ":/ui/titration.gif" << QSize(187, 372) << QColor(0x00DDFF);
        QTest::newRow("kipp closed") << ":/ui/kipp-closed.gif" << QSize(249, 235) << QColor(0x00DDFF);
        QTest::newRow("kipp open") << ":/ui/kipp-open.gif" << QSize(249, 235) << QColor(0x00DDFF);
        QTest::newRow("gas drying") << ":/ui/gasdrying.gif" << QSize(482, 237) << QColor(0x00DDFF);
        QTest::newRow("arrow right") << ":/ui/arrow-right.gif" << QSize(61, 39) << QColor();
        QTest::newRow("arrow down") << ":/ui/arrow-down.gif" << QSize(39, 61) << QColor();
        QTest::newRow("drill arrow up") << ":/ui/drill-arrow-up.gif" << QSize(29, 36) << QColor();
        QTest::newRow("drill arrow down") << ":/ui/drill-arrow-down.gif" << QSize(29, 36) << QColor();
        QTest::newRow("medal") << ":/ui/medal.gif" << QSize(240, 300) << QColor(0x00FFFF);
        QTest::newRow("drag icon") << ":/ui/drag-icon.png" << QSize(32, 32) << QColor();
    }
    // Only the top-left pixel is checked. Where the row gives a colour, the pixel must match it
    // exactly; otherwise only its alpha is checked, and it must be 0.
    void builtInPictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QColor, corner);
        const QImage img(path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QCOMPARE(img.size(), size);
        if (corner.isValid())
            QCOMPARE(img.pixelColor(0, 0), corner);
        else
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }

    // Each of the 40 explanation pictures the build wrote must be read as GIF. Once decoded by
    // readPicture, it must fit inside the explanation's picture box in both directions.
    void explanationPicturesFitTheBox()
    {
        for (int i = 0; i < 40; ++i) {
            const QSize box = explanation::Explanation::pictureBox();
            const QString path = data::picturePath(built, i);
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("gif"));
            const QImage img = readPicture(path);
            QVERIFY2(img.width() <= box.width() && img.height() <= box.height(), qPrintable(path));
            // A picture passes if it is at least 100 wide or at least 200 tall, so 99 by 199 fails
            // while 99 by 200 passes.
            QVERIFY2(img.width() >= 100 || img.height() >= 200, "larger than the drill picture");
        }
    }

    // Runs over every text the screens list, not over the folder's contents, so a text file
    // nothing lists is not checked here.
    void textsAreCodePage932WithCrLf()
    {
        for (const screens::ListedText& listed : screens::listedTexts()) {
            const QString path = data::path(built, data::Folder::Texts, listed.file);
            const QByteArray bytes = readTextFile(path);
            QVERIFY2(!bytes.isEmpty(), qPrintable(path));
            QVERIFY2(bytes.endsWith("\r\n"), qPrintable(path));
            // Equal counts mean every LF follows a CR, and the next line means every CR precedes
            // an LF. For example, "a\nb\r\n" has two LFs but one CR LF, so it fails.
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
            // The decoded lines are joined with LF so that a single search covers the whole file.
            // SUB and U+FFFD are what a converter that mapped bytes differently would leave;
            // Undecodable is the mark decodeLines itself puts for bytes with no character.
            const QString text = formats::decodeLines(bytes).join(QLatin1Char('\n'));
            QVERIFY2(!text.contains(QChar(0x1A)) && !text.contains(QChar(0xFFFD)), qPrintable(path));
            QVERIFY2(!text.contains(QChar(formats::Undecodable)), qPrintable(path));
        }
    }
};

VERMINAS_TEST_MAIN(DataTest)
#include "test_data.moc"
