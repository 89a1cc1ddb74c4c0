#include "fonts.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace shell {

namespace {
const char* const MinchoName = "ＭＳ 明朝";
const char* const PMinchoName = "ＭＳ Ｐ明朝";
// The installed faces the design's names resolve to, found once: asking for a
// face that is not installed costs a fontconfig fallback search per font.
QString minchoFamily = QString::fromUtf8(MinchoName);
QString pminchoFamily = QString::fromUtf8(PMinchoName);
}  // namespace

int pixelSize(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QString carriedFontFolder() { return QDir(platform::programFolder()).filePath(QStringLiteral("fonts")); }

FontSetup registerFontSubstitutes(const QString& carriedFolder)
{
    // The design's own faces (Japanese Windows names them so; elsewhere they
    // may be installed under their English names), then installed faces drawn
    // to the same metrics, IPA's first.
    const QStringList mincho = {MinchoName, "MS Mincho", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoMincho"};
    const QStringList pmincho = {PMinchoName, "MS PMincho", "IPAPMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoPMincho", "IPAMincho"};
    QFont::insertSubstitutions(MinchoName, mincho.mid(1));
    QFont::insertSubstitutions(PMinchoName, pmincho.mid(1));

    // Looked up by name in the list of installed families: asking for a face
    // that is not installed costs a fontconfig fallback search.
    const QStringList installed = QFontDatabase::families();
    FontSetup setup;
    auto find = [&](const QStringList& faces, const char* carriedFile, QString& family) {
        for (const QString& f : faces) {
            const qsizetype i = installed.indexOf(f, 0);
            if (i < 0) continue;
            family = installed[i];
            return f == faces[0] || f == faces[1] ? FontSource::Design : FontSource::Installed;
        }
        // IPA Mincho carried beside the program, registered only now that it is needed.
        const QStringList carried = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(carriedFolder + QLatin1Char('/') + QLatin1String(carriedFile)));
        if (!carried.isEmpty()) {
            family = carried.first();
            return FontSource::Carried;
        }
        // Whatever fontconfig or Windows make of the design's name, if anything
        // on this machine draws Japanese at all.
        family = QString::fromUtf8(faces[0] == MinchoName ? MinchoName : PMinchoName);
        return QFontDatabase::families(QFontDatabase::Japanese).isEmpty() ? FontSource::None : FontSource::Other;
    };
    setup.source = std::max(find(mincho, "ipam.ttf", setup.mincho), find(pmincho, "ipamp.ttf", setup.pmincho));
    minchoFamily = setup.mincho;
    pminchoFamily = setup.pmincho;
    return setup;
}

QString missingFontText(const QString& carriedFolder)
{
#ifdef Q_OS_WIN
    const QString ja = QStringLiteral("プログラムと同じフォルダーの fonts フォルダーに IPA 明朝（ipam.ttf と ipamp.ttf）を置くか、日本語のフォントをインストールしてください。");
    const QString en = QStringLiteral("Put IPA Mincho (ipam.ttf and ipamp.ttf) in the fonts folder beside the program, or install a Japanese font.");
#else
    const QString ja = QStringLiteral("IPA 明朝のフォント（Debian や Ubuntu のパッケージ fonts-ipafont-mincho）をインストールしてください。");
    const QString en = QStringLiteral("Please install the IPA Mincho font (package fonts-ipafont-mincho on Debian and Ubuntu).");
#endif
    return QStringLiteral("日本語を表示できるフォントがありません（%1 にもありません）。\n%2\n\n"
                          "No font that can show Japanese was found (nor in %1).\n%3")
        .arg(QDir::toNativeSeparators(carriedFolder), ja, en);
}

QFont makeFont(const Font& font, const QFont& fallback)
{
    if (font.face == Face::Default) return fallback;
    QFont f(font.face == Face::Mincho ? minchoFamily : pminchoFamily);
    f.setPixelSize(pixelSize(font.points));
    f.setBold(font.bold);
    f.setStyleHint(QFont::Serif);
    return f;
}

}  // namespace shell
