// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens.h"
#include "support.h"

#include "shell/files.h"

#include "drill/drill.h"
#include "shell/program.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStyleFactory>
#include <array>
#include <functional>

namespace testing {

// Creates the QApplication, applies the program's own set-up, widens the data-file read limit,
// then runs every slot of test with the arguments QTest understands.
int run(int argc, char** argv, QObject* test)
{
    QApplication app(argc, argv);
    shell::setUpApplication();
    // A loaded machine (wine starting, another build on the cores) can take
    // seconds over a small file; only the test of a stalled read wants the limit.
    shell::dataFileReading().limit = std::chrono::minutes(2);
    return QTest::qExec(test, argc, argv);
}

// Both hooks are replaced before any screen opens: showError keeps only the message text and
// endProgram only counts calls, so a failed load or the exit button leaves the test process
// running.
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
    // A switch that fails inside the guard leaves no screen, which is fatal here; a window that is
    // never exposed only gives a warning.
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
    // Parent folders are made first, so a relative path into a folder the constructor did not
    // create also works.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write fixture");
    f.write(bytes);
}

void Fixture::copyBuiltData() const
{
    for (const char* sub : {"器具", "説明", "音声"}) {
        const QString from = QStringLiteral(VERMINAS_BUILD_DIR "/") + QString::fromUtf8(sub);
        // Only the files at the top of each built subfolder are copied; QFile::copy does not
        // overwrite, so a file already in the fixture keeps its bytes.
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
    // Key events go to the active window; a screen that never becomes active only gives a warning,
    // and the key is sent anyway.
    if (!QTest::qWaitForWindowActive(&s)) qWarning("screen not active");
    QTest::keyClick(s.windowHandle(), k, m);
}

QImage grab(QWidget& w) { return w.grab().toImage(); }
QColor pixel(QWidget& w, QPoint p) { return grab(w).pixelColor(p); }

namespace {

// Four colours, and LZW with a clear code before every two pixels: the code
// width stays at 3 bits, so no compressor is needed.
QByteArray encodeGif(QSize canvas, QSize size, const std::array<QRgb, 4>& colours, int transparent,
                     const std::function<int(int x, int y)>& pixel)
{
    // The header's screen size is canvas while the image descriptor uses size, so the two may
    // disagree.
    QByteArray g("GIF89a");
    auto word = [&](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(canvas.width());
    word(canvas.height());
    g.append(char(0x81)).append('\0').append('\0');  // global table of 4 colours
    for (QRgb c : colours) g.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    if (transparent >= 0) g.append("\x21\xF9\x04\x01\x00\x00", 6).append(char(transparent)).append('\0');
    g.append(char(0x2C));
    word(0), word(0), word(size.width()), word(size.height());
    g.append('\0');
    g.append(char(2));  // minimum code size
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        // Packs 3-bit codes lowest bit first: codes 4, 1, 1 (a clear and two edge pixels) give acc
        // 76 in 9 bits, so byte 0x4C is written and 0 stays in 1 bit.
        acc |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) data.append(char(acc & 0xFF)), acc >>= 8, bits -= 8;
    };
    int n = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Code 4 is the clear code for a 2-bit minimum size; clearing every two pixels lets
            // the decoder add only entry 6 before the next clear, so codes stay 3 bits wide.
            if (n++ % 2 == 0) put(4);
            put(pixel(x, y));
        }
    put(5);
    if (bits) data.append(char(acc & 0xFF));
    // Sub-blocks of at most 255 bytes, each led by its length, then a zero block and the trailer.
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        g.append(char(block.size())).append(block);
    }
    g.append('\0').append(char(0x3B));
    return g;
}

}  // namespace

QByteArray gif(int w, int h, QRgb fill, QRgb edge)
{
    // Index 1 goes on the outermost rows and columns and index 0 everywhere else: for w = h = 3,
    // only pixel (1, 1) is fill.
    return encodeGif({w, h}, {w, h}, {fill, edge, 0, 0}, -1,
                     [&](int x, int y) { return x == 0 || y == 0 || x == w - 1 || y == h - 1 ? 1 : 0; });
}

QByteArray tinyGif(quint16 width, quint16 height)
{
    // Pixel x takes index x, so the left pixel is red index 0 and the right one is index 1, the
    // index marked transparent.
    return encodeGif({width, height}, {2, 1}, {0xFF0000, 0, 0, 0}, 1, [](int x, int) { return x; });
}

void waitOut(drill::Drill& d, drill::ManualClock& clock, double seconds)
{
    // The clock moves first; each timer is routed only if it is ticking, and Timer1 is checked
    // only after Timer2 has been routed.
    clock.set(clock.seconds() + seconds);
    for (const char* t : {"Timer2", "Timer1"})
        if (d.timer(t).isTicking()) d.routeTimer(d.timer(t));
}

}  // namespace testing
