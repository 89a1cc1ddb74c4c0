#include "program.h"

#include "app.h"
#include "design.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QStyleFactory>
#include <cstdio>

namespace shell {

FontSetup setUpApplication()
{
    // Between closing one screen and showing the next no window is open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPixmapCache::setCacheLimit(0);
    return registerFontSubstitutes();
}

int runProgram(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("verminas"));
    if (setUpApplication().source == FontSource::None) {
        // Every caption would be empty boxes: say so, in English too, and end.
        const QString text = missingFontText();
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("ヴェルミナス"), text);
        return 1;
    }
    App app(QCoreApplication::applicationDirPath());
    app.start();
    return QApplication::exec();
}

}  // namespace shell
