#include "program.h"

#include "app.h"
#include "design.h"

#include <QApplication>
#include <QStyleFactory>

namespace shell {

int runProgram(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // Between closing one screen and showing the next no window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("verminas"));
    registerFontSubstitutes();
    App app(QCoreApplication::applicationDirPath());
    app.start();
    return QApplication::exec();
}

}  // namespace shell
