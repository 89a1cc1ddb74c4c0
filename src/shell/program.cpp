// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "app.h"
#include "fonts.h"
#include "screen.h"
#include "platform/platform.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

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
    const platform::OpenedFolder folder = platform::openProgramFolder();
    App app(folder.path, screens, folder.shown);
    platform::Ending ending = platform::adapt(
        &app, [&app]() -> QWidget* { return app.openScreen(); },
        [](const QRect& area, QSize window) { return App::placement(area, window); });
    if (ending.showError) app.showError = std::move(ending.showError);
    if (ending.endProgram) app.endProgram = std::move(ending.endProgram);
    platform::onRenderingsArrived([&app] {
        if (Screen* screen = app.openScreen()) screen->pickPicturesAgain();
    });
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
    return platform::exec(app.ended() ? std::optional(app.exitCode()) : std::nullopt);
}

}  // namespace shell
