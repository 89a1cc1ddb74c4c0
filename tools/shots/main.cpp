// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the screens to PNG files for the README and docs, by the program
// itself: each scene opens a screen, acts on it like a pupil, and grabs it.
// Usage: verminas-shots <output folder> [scene ...]
#include "screens.h"
#include "scenes.h"
#include "shell/app.h"
#include "shell/program.h"

#include <QApplication>
#include <QDir>
#include <QRect>
#include <QStyleFactory>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    shell::setUpApplication();
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: verminas-shots <output folder> [scene ...]\n");
        return 2;
    }
    const QString out = args[0];
    QDir().mkpath(out);
    const QStringList wanted = args.mid(1);
    int failures = 0;
    for (const shots::Scene& scene : shots::scenes()) {
        if (!wanted.isEmpty() && !wanted.contains(scene.name)) continue;
        shell::App app(QCoreApplication::applicationDirPath(), screens::make);
        app.showError = [&](QWidget*, const QString&, const QString& text) {
            QTextStream(stderr) << scene.name << ": " << text << "\n";
            ++failures;
        };
        app.endProgram = [](int) {};
        // Pictures show each screen as designed, whatever size the offscreen display has.
        app.availableArea = [] { return QRect(0, 0, 8192, 8192); };
        app.start();
        shell::Screen* screen = scene.act(app);
        if (!screen) continue;
        QApplication::processEvents();
        const QString file = out + QLatin1Char('/') + scene.name + QStringLiteral(".png");
        screen->grab().save(file);
        QTextStream(stdout) << file << "\n";
        screen->hide();
    }
    return failures ? 1 : 0;
}
