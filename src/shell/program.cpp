#include "program.h"

#include "app.h"
#include "design.h"
#include "platform/platform.h"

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
    platform::prepare();
    registerFontSubstitutes();
}

int runProgram(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verminas"));
    setUpApplication();
    App app(platform::programFolder());
    platform::adapt(app);
    app.start();
    return QApplication::exec();
}

}  // namespace shell
