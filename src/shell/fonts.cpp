// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
// What the fonts folder beside the program may hold: IPA Mincho as released
// (the Windows package), or the browser build's collection of both faces cut
// to code page 932 (tools/web-fonts), whichever is there.
const char* const CarriedFontFiles[] = {"ipam.ttf", "ipamp.ttf", "verminas-mincho.ttc"};
}  // namespace

int pixelSize(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QString carriedFontFolder() { return QDir(platform::programFolder()).filePath(QStringLiteral("fonts")); }

FontSetup registerFontSubstitutes(const QString& carriedFolder)
{
    // The design's own faces (Japanese Windows names them so; elsewhere they
    // may be installed under their English names), then installed faces drawn
    // to the same metrics, IPA's first.
    const QStringList mincho = {MinchoName, "MS Mincho", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoMincho",
                                "Verminas Mincho"};
    const QStringList pmincho = {PMinchoName, "MS PMincho", "IPAPMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoPMincho",
                                 "Verminas PMincho", "IPAMincho"};
    QFont::insertSubstitutions(MinchoName, mincho.mid(1));
    QFont::insertSubstitutions(PMinchoName, pmincho.mid(1));

    // Looked up by name in the list of installed families: asking for a face
    // that is not installed costs a fontconfig fallback search.
    const QStringList installed = QFontDatabase::families();
    auto pick = [](const QStringList& faces, const QStringList& among) -> QString {
        for (const QString& f : faces)
            if (among.contains(f)) return f;
        return {};
    };
    QStringList carried;
    bool carriedRegistered = false;
    FontSetup setup;
    auto find = [&](const QStringList& faces, QString& family) {
        family = pick(faces, installed);
        if (!family.isEmpty()) return family == faces[0] || family == faces[1] ? FontSource::Design : FontSource::Installed;
        // The faces carried beside the program, registered only now that they are needed.
        if (!carriedRegistered) {
            carriedRegistered = true;
            // Only those there: FreeType warns about each file it cannot open.
            for (const char* file : CarriedFontFiles) {
                const QString path = carriedFolder + QLatin1Char('/') + QLatin1String(file);
                if (QFileInfo::exists(path))
                    carried += QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
            }
        }
        family = pick(faces, carried);
        if (!family.isEmpty()) return FontSource::Carried;
        // Whatever fontconfig or Windows make of the design's name, if anything
        // on this machine draws Japanese at all.
        family = faces[0];
        return QFontDatabase::families(QFontDatabase::Japanese).isEmpty() ? FontSource::None : FontSource::Other;
    };
    setup.source = std::max(find(mincho, setup.mincho), find(pmincho, setup.pmincho));
    minchoFamily = setup.mincho;
    pminchoFamily = setup.pmincho;
    return setup;
}

QString missingFontText(const QString& carriedFolder)
{
    const platform::Advice advice = platform::missingFontAdvice();
    return QStringLiteral("日本語を表示できるフォントがありません（%1 にもありません）。\n%2\n\n"
                          "No font that can show Japanese was found (nor in %1).\n%3")
        .arg(QDir::toNativeSeparators(carriedFolder), advice.ja, advice.en);
}

QFont makeFont(const Font& font, const QFont& fallback, double zoom)
{
    if (font.face == Face::Default) return fallback;
    QFont f(font.face == Face::Mincho ? minchoFamily : pminchoFamily);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize(font.points) * zoom))));
    f.setBold(font.bold);
    f.setStyleHint(QFont::Serif);
    return f;
}

}  // namespace shell
