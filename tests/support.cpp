#include "screens.h"
#include "support.h"

#include "shell/program.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStyleFactory>

namespace testing {

int run(int argc, char** argv, QObject* test)
{
    QApplication app(argc, argv);
    shell::setUpApplication();
    return QTest::qExec(test, argc, argv);
}

TestApp::TestApp(const QString& base) : app(base, screens::make)
{
    app.showError = [this](QWidget*, const QString&, const QString& text) { errors.append(text); };
    app.endProgram = [this](int) { ++endings; };
}

TestApp::~TestApp()
{
    if (shell::Screen* s = app.openScreen()) s->hide();
}

shell::Screen& TestApp::open(shell::ScreenId id)
{
    // As a button does: inside the open screen's error boundary.
    if (shell::Screen* from = app.openScreen())
        from->guarded([&] { app.SwitchScreen(id); });
    else
        app.SwitchScreen(id);
    shell::Screen* s = app.openScreen();
    if (!s) qFatal("no screen is open (the load failed?)");
    if (!QTest::qWaitForWindowExposed(s)) qWarning("screen not exposed");
    return *s;
}

Fixture::Fixture()
{
    for (const char* sub : {"器具", "説明", "音声"}) QDir(dir.path()).mkpath(QString::fromUtf8(sub));
}

void Fixture::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = dir.path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
    f.write(bytes);
}

void Fixture::copyBuiltData() const
{
    for (const char* sub : {"器具", "説明", "音声"}) {
        const QString from = QStringLiteral(VERMINAS_BUILD_DIR "/") + QString::fromUtf8(sub);
        QDirIterator it(from, QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), dir.path() + QLatin1Char('/') + QString::fromUtf8(sub) + QLatin1Char('/') + it.fileName());
        }
    }
}

void Fixture::remove(const QString& relative) const { QFile::remove(dir.path() + QLatin1Char('/') + relative); }

QPoint centre(shell::Control& c)
{
    QWidget* w = c.widget();
    return w->mapTo(w->window(), w->rect().center());
}

QPoint inside(shell::Control& c, int dx, int dy)
{
    QWidget* w = c.widget();
    return w->mapTo(w->window(), QPoint(dx, dy));
}

// The QWindow overloads route an event to whatever lies under the point, as a real pointer does.
void move(shell::Screen& s, QPoint p) { QTest::mouseMove(s.windowHandle(), p); }
void press(shell::Screen& s, QPoint p, Qt::MouseButton b) { QTest::mousePress(s.windowHandle(), b, Qt::NoModifier, p); }
void release(shell::Screen& s, QPoint p, Qt::MouseButton b) { QTest::mouseRelease(s.windowHandle(), b, Qt::NoModifier, p); }
void click(shell::Screen& s, QPoint p, Qt::MouseButton b)
{
    press(s, p, b);
    release(s, p, b);
}

void doubleClick(shell::Screen& s, QPoint p)
{
    // Press, release, then the second press, which arrives as a double-click, and its release.
    QTest::mouseDClick(s.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
}

void key(shell::Screen& s, Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!QTest::qWaitForWindowActive(&s)) qWarning("screen not active");
    QTest::keyClick(s.windowHandle(), k, m);
}

QImage grab(QWidget& w) { return w.grab().toImage(); }
QColor pixel(QWidget& w, QPoint p) { return grab(w).pixelColor(p); }

}  // namespace testing
