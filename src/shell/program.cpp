#include "program.h"

#include "app.h"
#include "design.h"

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

int runProgram(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verminas"));
    setUpApplication();
    App app(QCoreApplication::applicationDirPath());
    app.start();
    return QApplication::exec();
}

}  // namespace shell
