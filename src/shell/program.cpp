#include "program.h"

#include "app.h"
#include "fonts.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStyleFactory>

namespace shell {

void setUpApplication()
{
    // Between closing one screen and showing the next no window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(0);
    registerFontSubstitutes();
}

int runProgram(int argc, char** argv, const ScreenFactory& screens)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verminas"));
    setUpApplication();
    App app(QCoreApplication::applicationDirPath(), screens);
    app.start();
    return QApplication::exec();
}

}  // namespace shell
