// The shipped data and built-in pictures: sizes, grounds, encodings, and
// every text line fitting the list that shows it, measured in its real font.
#include "explanation/catalogue.h"
#include "shell/files.h"
#include "support.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

using namespace shell;

namespace {

const QString built = QStringLiteral(VERMINAS_BUILD_DIR);

struct DrillSize {
    int w, h;
    bool cyan;
};

// The drill pictures' sizes bind: they give the picture boxes their sizes.
const DrillSize drillSizes[40] = {
    {90, 95, false},   {143, 160, false}, {65, 90, false},   {80, 129, false},  {151, 280, false}, {112, 119, false},
    {111, 145, true},  {64, 125, false},  {87, 117, false},  {87, 117, false},  {138, 157, false}, {76, 42, false},
    {92, 152, false},  {86, 58, true},    {148, 92, false},  {51, 183, false},  {178, 340, false}, {60, 121, false},
    {49, 112, true},   {115, 41, false},  {187, 147, true},  {100, 73, true},   {169, 48, false},  {64, 86, false},
    {100, 117, false}, {66, 130, false},  {53, 295, false},  {69, 220, false},  {121, 161, false}, {32, 225, false},
    {75, 129, false},  {57, 172, false},  {37, 225, false},  {63, 193, false},  {70, 281, false},  {60, 80, true},
    {147, 88, false},  {83, 135, false},  {42, 134, false},  {167, 210, false},
};

bool hasTransparency(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) == 0) return true;
    return false;
}

class ListHost : public Screen {
public:
    ListHost(App& app, int width, int height, Font font)
        : Screen(app, ScreenId::メニュー,
                 {.caption = "lists", .width = 11520, .height = 7200,
                  .controls = {{.name = "List1", .kind = Kind::List, .left = 0, .top = 0, .width = width, .height = height,
                                .back = 0x000080, .fore = 0xFFFFFF, .font = font}}})
    {
        build();
    }
};

}  // namespace

class DataTest : public QObject {
    Q_OBJECT
private slots:
    void drillPicturesHaveTheirSizeAndGround()
    {
        for (int i = 0; i < 40; ++i) {
            const QString path = QStringLiteral(":/drill/a%1.gif").arg(i, 2, 10, QLatin1Char('0'));
            const QImage img(path);
            QVERIFY2(!img.isNull(), qPrintable(path));
            QCOMPARE(img.size(), QSize(drillSizes[i].w, drillSizes[i].h));
            if (drillSizes[i].cyan) {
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

    void explanationPicturesFitTheBox()
    {
        for (int i = 0; i < 40; ++i) {
            const QString path = explanation::picturePath(built, i);
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("gif"));
            const QImage img = readPicture(path);
            QVERIFY2(img.width() <= 212 && img.height() <= 395, qPrintable(path));
            QVERIFY2(img.width() >= 100 || img.height() >= 200, "larger than the drill picture");
        }
    }

    void textsAreCodePage932WithCrLf()
    {
        QStringList files;
        for (int i = 0; i < 40; ++i) files << explanation::textPath(built, i);
        for (const char* f : {"jouryu1", "jouryu2", "chuuwa", "kippu", "kansou1", "kansou2"})
            files << built + "/説明/" + f + ".txt";
        QStringDecoder strict("Shift_JIS");
        for (const QString& path : files) {
            const QByteArray bytes = readTextFile(path);
            QVERIFY2(!bytes.isEmpty(), qPrintable(path));
            QVERIFY2(bytes.endsWith("\r\n"), qPrintable(path));
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
            const QString text = strict.decode(bytes);
            QVERIFY2(!strict.hasError(), qPrintable(path));
            QVERIFY2(!text.contains(QChar(0x1A)) && !text.contains(QChar(0xFFFD)), qPrintable(path));
            QVERIFY2(!text.contains(QChar(Undecodable)), qPrintable(path));
        }
    }

    void everyLineFitsItsList_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("face");
        QTest::addColumn<double>("points");
        QStringList apparatus;
        for (int i = 0; i < 40; ++i) apparatus << explanation::textPath(built, i);
        QTest::newRow("explanation") << apparatus << 3285 << 3375 << int(Face::PMincho) << 9.75;
        const auto exp = [&](const char* name, int w, int h) {
            QTest::newRow(name) << QStringList{built + "/説明/" + name + ".txt"} << w << h << int(Face::Mincho) << 12.0;
        };
        exp("jouryu1", 3240, 4620);
        exp("jouryu2", 5250, 1500);
        exp("chuuwa", 4425, 5820);
        exp("kippu", 4095, 4380);
        exp("kansou1", 3450, 4860);
        exp("kansou2", 4380, 1740);
    }
    void everyLineFitsItsList()
    {
        QFETCH(QStringList, files);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, face);
        QFETCH(double, points);
        testing::TestApp t;
        ListHost host(t.app, width, height, {Face(face), points});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        ListBox& list = host.list("List1");
        const QFontMetrics fm(list.font());
        for (const QString& path : files) {
            FillListFromFile(list, path);
            QApplication::processEvents();
            // The room a line has: the viewport, less the scroll bar when one shows, less the text's indent.
            const int room = list.viewport()->width() - 1;
            for (const QString& line : list.items())
                QVERIFY2(fm.horizontalAdvance(line) <= room,
                         qPrintable(QStringLiteral("%1: \"%2\" is %3 px, the list has %4").arg(path, line).arg(fm.horizontalAdvance(line)).arg(room)));
        }
    }
};

VERMINAS_TEST_MAIN(DataTest)
#include "test_data.moc"
