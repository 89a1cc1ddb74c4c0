// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screens' faces come from: the design's own, an installed Mincho,
// IPA Mincho carried beside the program, or, with nothing that draws
// Japanese, a message. Each case runs in a child process whose fontconfig
// sees only the fonts the case gives it.
#include "shell/fonts.h"
#include "shell/screen.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>

using namespace shell;

namespace {

const QString IpaFonts = QStringLiteral("/usr/share/fonts/opentype/ipafont-mincho");
const QString LatinFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu");
const QString Carried = QStringLiteral(VERMINAS_BUILD_DIR "/fonts");
const QString Sample = QStringLiteral("器具の説明ヴェルミナス実験装置");
// Kana, Latin and digits are where the two faces' widths differ.
const QString Widths = QStringLiteral("ヴェルミナス（ガスバーナー）Kipp 100 mL、ＣａＣＯ３");
// The browser build's collection of both faces, made by tools/web-fonts.
const QString WebFonts = QStringLiteral(VERMINAS_BUILD_DIR "/web-fonts");

QString widths(const QString& mincho, const QString& pmincho)
{
    QString out;
    for (const QString& family : {mincho, pmincho}) {
        QFont f(family);
        f.setPixelSize(19);
        // Unhinted, so that fontconfig's settings and stripped hints do not count.
        f.setHintingPreference(QFont::PreferNoHinting);
        out += QString::number(QFontMetricsF(f).horizontalAdvance(Widths), 'f', 1) + QLatin1Char(' ');
    }
    return out.trimmed();
}

// The child: finds the faces and says what it found, one line each.
int child()
{
    int argc = 1;
    char name[] = "test_fonts";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const FontSetup setup = registerFontSubstitutes(qEnvironmentVariable("VERMINAS_CARRIED"));
    bool draws = true;
    for (Face face : {Face::Mincho, Face::PMincho}) {
        const QFontMetrics metrics(makeFont({face, 14.25}, QFont()));
        for (QChar c : Sample) draws = draws && metrics.inFont(c);
    }
    std::printf("%d\n%s\n%s\n%d\n%s\n%s\n", int(setup.source), qPrintable(setup.mincho), qPrintable(setup.pmincho), int(draws),
                qPrintable(missingFontText(qEnvironmentVariable("VERMINAS_CARRIED")).replace('\n', ' ')),
                qPrintable(widths(setup.mincho, setup.pmincho)));
    if (const QString shot = qEnvironmentVariable("VERMINAS_FONTS_SHOT"); !shot.isEmpty()) {
        testing::TestApp t;
        t.app.start();
        Screen* menu = t.screen();
        if (!QTest::qWaitForWindowExposed(menu)) return 1;
        menu->grab().save(shot);
    }
    return 0;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void facesFoundInOrder_data();
    void facesFoundInOrder();
};

void FontsTest::facesFoundInOrder_data()
{
    QTest::addColumn<QStringList>("folders");     // all the fonts fontconfig sees
    QTest::addColumn<QString>("renamed");         // IPA's faces installed under the design's names ("design") or another ("other")
    QTest::addColumn<QString>("carried");         // the fonts folder beside the program: "built", "web", "school", "none" or "cut"
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("mincho");
    QTest::addColumn<QString>("pmincho");
    QTest::addColumn<bool>("draws");
    const int design = int(FontSource::Design), installed = int(FontSource::Installed), carried = int(FontSource::Carried),
              other = int(FontSource::Other), none = int(FontSource::None);
    QTest::newRow("design faces installed") << QStringList{LatinFonts, IpaFonts} << "design" << "built" << design
                                            << "ＭＳ 明朝" << "ＭＳ Ｐ明朝" << true;
    QTest::newRow("IPA Mincho installed") << QStringList{LatinFonts, IpaFonts} << "" << "built" << installed << "IPAMincho"
                                          << "IPAPMincho" << true;
    QTest::newRow("no Japanese font: carried") << QStringList{LatinFonts} << "" << "built" << carried << "IPAMincho"
                                               << "IPAPMincho" << true;
    QTest::newRow("no Japanese font: the browser's collection carried") << QStringList{LatinFonts} << "" << "web" << carried
                                                                        << "Verminas Mincho" << "Verminas PMincho" << true;
    QTest::newRow("no Japanese font: the browser's school collection carried")
        << QStringList{LatinFonts} << "" << "school" << carried << "Verminas Mincho" << "Verminas PMincho" << true;
    QTest::newRow("another Japanese face, nothing carried") << QStringList{LatinFonts, IpaFonts} << "other" << "none" << other
                                                            << "ＭＳ 明朝" << "ＭＳ Ｐ明朝" << true;
    QTest::newRow("nothing carried") << QStringList{LatinFonts} << "" << "none" << none << "ＭＳ 明朝" << "ＭＳ Ｐ明朝" << false;
    QTest::newRow("carried fonts cut short") << QStringList{LatinFonts} << "" << "cut" << none << "ＭＳ 明朝" << "ＭＳ Ｐ明朝" << false;
}

void FontsTest::facesFoundInOrder()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, renamed);
    QFETCH(QString, carried);
    QFETCH(int, source);
    QFETCH(QString, mincho);
    QFETCH(QString, pmincho);
    QFETCH(bool, draws);

    QTemporaryDir dir;
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n");
    for (const QString& f : folders) config += QStringLiteral("<dir>%1</dir>\n").arg(f);
    config += QStringLiteral("<cachedir>%1/cache</cachedir>\n").arg(dir.path());
    // Scanned under other names, the IPA faces stand in for faces this machine lacks.
    auto rename = [&](const char* from, const QString& to) {
        config += QStringLiteral("<match target=\"scan\"><test name=\"family\"><string>%1</string></test>"
                                 "<edit name=\"family\" mode=\"assign_replace\"><string>%2</string></edit></match>\n")
                      .arg(QLatin1String(from), to);
    };
    if (renamed == "design") rename("IPAMincho", "ＭＳ 明朝"), rename("IPAPMincho", "ＭＳ Ｐ明朝");
    if (renamed == "other") rename("IPAMincho", "Some Gothic"), rename("IPAPMincho", "Some PGothic");
    config += QStringLiteral("</fontconfig>\n");
    QFile file(dir.path() + "/fonts.conf");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(config.toUtf8());
    file.close();

    QString carriedFolder = carried == "web" ? WebFonts : Carried;
    if (carried == "none") carriedFolder = dir.path() + "/fonts";
    // The page writes the school collection where the full one would be.
    if (carried == "school") {
        carriedFolder = dir.path() + "/fonts";
        QVERIFY(QDir().mkpath(carriedFolder));
        QVERIFY(QFile::copy(WebFonts + "/verminas-mincho-school.ttc", carriedFolder + "/verminas-mincho.ttc"));
    }
    if (carried == "cut") {
        carriedFolder = dir.path() + "/fonts";
        QVERIFY(QDir().mkpath(carriedFolder));
        for (const char* face : {"/ipam.ttf", "/ipamp.ttf"}) {
            QFile whole(Carried + face);
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile cut(carriedFolder + face);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(whole.read(4096));  // an interrupted copy
        }
    }

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VERMINAS_FONTS_CHILD", "1");
    env.insert("FONTCONFIG_FILE", dir.path() + "/fonts.conf");
    env.insert("VERMINAS_CARRIED", carriedFolder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsSet("VERMINAS_FONTS_SHOTS"))
        env.insert("VERMINAS_FONTS_SHOT", qEnvironmentVariable("VERMINAS_FONTS_SHOTS") + "/" + QTest::currentDataTag() + ".png");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QStringList got = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    QVERIFY2(got.size() >= 6, qPrintable(p.readAllStandardError()));
    QCOMPARE(got[0].toInt(), source);
    QCOMPARE(got[1], mincho);
    QCOMPARE(got[2], pmincho);
    QCOMPARE(got[3] == "1", draws);
    if (source == int(FontSource::Carried)) {
        // Whatever was carried spaces a line as IPA Mincho does, each face its own way.
        QCOMPARE(got[5], widths("IPAMincho", "IPAPMincho"));
        QVERIFY(got[5].section(' ', 0, 0) != got[5].section(' ', 1, 1));
    }
    if (source == int(FontSource::None)) {
        // The message names the package, in Japanese and English, and where the carried fonts were looked for.
        QVERIFY2(got[4].contains("fonts-ipafont-mincho") && got[4].contains("日本語") && got[4].contains("No font"), qPrintable(got[4]));
        QVERIFY2(got[4].contains(carriedFolder), qPrintable(got[4]));
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("VERMINAS_FONTS_CHILD")) return child();
    FontsTest test;
    return testing::run(argc, argv, &test);
}
#include "test_fonts.moc"
