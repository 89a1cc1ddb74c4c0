#include "program.h"

#include "app.h"
#include "fonts.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace shell {

namespace {

// While the platform starts, its messages are held back: if it cannot start
// (no display), they are replaced by one plain line and the program ends with
// status 1 instead of aborting with a core dump.
bool startingPlatform = false;
QList<std::tuple<QtMsgType, QString>> heldBack;
QtMessageHandler platformHandler = nullptr;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!startingPlatform) return platformHandler(type, context, text);
    if (type == QtFatalMsg) {
        std::fputs("ヴェルミナス: 画面（ディスプレイ）を開けないので起動できません。デスクトップにログインしてから起動してください。\n"
                   "verminas: could not open a display; start it from a desktop session.\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldBack.append({type, text});
}

}  // namespace

ProgramFolder programFolder(const QString& qtFolder)
{
#ifdef Q_OS_LINUX
    // A folder name that is not UTF-8 (unzipped from an archive made on Windows
    // with Shift_JIS names) has no QString spelling that opens it again; reach
    // it through a descriptor held open for the whole run instead, and show its
    // name with the unreadable bytes marked.
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n > 0 && n < qsizetype(sizeof buffer)) {
        QByteArray raw(buffer, n);
        raw.truncate(qMax(qsizetype(1), raw.lastIndexOf('/')));
        if (QFile::encodeName(QFile::decodeName(raw)) != raw) {
            const int fd = open(raw.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0) return {QStringLiteral("/proc/self/fd/%1").arg(fd), QFile::decodeName(raw)};
            return {QString(), QFile::decodeName(raw)};
        }
    }
#endif
    return {qtFolder, qtFolder};
}

FontSetup setUpApplication()
{
    // Between closing one screen and showing the next no window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(0);
    return registerFontSubstitutes();
}

int runProgram(int argc, char** argv, const ScreenFactory& screens)
{
    // The program takes no arguments, and hands Qt none either: Qt's own
    // (-reverse, -platform, -style…) would change how the screens look.
    static char fallbackName[] = "verminas";
    static int qtArgc = 1;
    static char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    platformHandler = qInstallMessageHandler(startupMessages);
    startingPlatform = true;
    QApplication qapp(qtArgc, qtArgv);
    startingPlatform = false;
    qInstallMessageHandler(platformHandler);
    for (const auto& [type, text] : std::as_const(heldBack)) platformHandler(type, {}, text);
    heldBack.clear();

    QApplication::setApplicationName(QStringLiteral("verminas"));
    const FontSource fonts = setUpApplication().source;
    const ProgramFolder folder = programFolder(platform::programFolder());
    App app(folder.path, screens, folder.shown);
    platform::adapt(app);
    if (fonts == FontSource::None) {
        // Every caption would be empty boxes: say so, in English too, and end.
        const QString text = missingFontText();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        app.failWith(text);
    } else if (folder.path.isEmpty()) {
        app.failWith(QStringLiteral("プログラムのフォルダーの名前を読めません。\n\nフォルダー：%1\n\n"
                                    "フォルダーの名前を英数字だけの名前（たとえば verminas）に変えてから、もう一度起動してください。")
                         .arg(folder.shown));
    } else {
        app.start();
    }
    return platform::exec(app);
}

}  // namespace shell
