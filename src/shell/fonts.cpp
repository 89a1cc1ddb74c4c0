#include "fonts.h"

#include <QFontInfo>
#include <QStringList>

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

void registerFontSubstitutes()
{
    // IPA faces are drawn to the same metrics as the faces the designs name.
    const QStringList fixed = {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoMincho"};
    const QStringList proportional = {"IPAPMincho", "IPAexMincho", "Noto Serif CJK JP", "Noto Serif JP", "TakaoPMincho", "IPAMincho"};
    QFont::insertSubstitutions(MinchoName, fixed);
    QFont::insertSubstitutions(PMinchoName, proportional);
    // Try the substitutes by their own names first: a name that is not installed
    // costs a fontconfig fallback search.
    auto firstInstalled = [](const QStringList& faces, const char* design) {
        for (const QString& f : faces)
            if (QFontInfo(QFont(f)).family() == f) return f;
        return QFontInfo(QFont(QString::fromUtf8(design))).family();
    };
    minchoFamily = firstInstalled(fixed, MinchoName);
    pminchoFamily = firstInstalled(proportional, PMinchoName);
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
