// SPDX-License-Identifier: GPL-3.0-or-later
// Shared test helpers: an App whose fatal errors are recorded instead of shown,
// fixture folders, pointer events routed as a real pointer's are, pixels, GIF
// pictures and the drill's waits.
#pragma once

#include "shell/app.h"
#include "shell/screen.h"

#include <QColor>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

namespace drill {
class Drill;
class ManualClock;
}  // namespace drill

namespace testing {

int run(int argc, char** argv, QObject* test);

// An App over a folder; fatal errors are recorded, nothing quits the test.
struct TestApp {
    explicit TestApp(const QString& base = QStringLiteral(VERMINAS_BUILD_DIR));
    ~TestApp();
    shell::App app;
    QStringList errors;         // the texts of the messages shown
    int endings = 0;            // how often the program was ended
    shell::Screen* screen() const { return app.openScreen(); }
    // Open a screen the way a button does, and wait until it is exposed.
    shell::Screen& open(shell::ScreenId id);
};

// A folder with the data layout, from the built data or empty.
struct Fixture {
    Fixture();
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    void write(const QString& relative, const QByteArray& bytes) const;
    void copyBuiltData() const;  // 器具, 説明 and 音声 from the build
    void remove(const QString& relative) const;
};

// Points in the screen's client area.
QPoint centre(shell::Control& c);
QPoint inside(shell::Control& c, int dx, int dy);  // offset from the control's top-left corner
void move(shell::Screen& s, QPoint p);
void press(shell::Screen& s, QPoint p, Qt::MouseButton b = Qt::LeftButton);
void release(shell::Screen& s, QPoint p, Qt::MouseButton b = Qt::LeftButton);
void click(shell::Screen& s, QPoint p, Qt::MouseButton b = Qt::LeftButton);
void doubleClick(shell::Screen& s, QPoint p);
void key(shell::Screen& s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
QColor pixel(QWidget& w, QPoint p);
QImage grab(QWidget& w);

// GIF pictures, encoded here: Qt reads GIF but cannot write it.
// w x h pixels, a one-pixel edge of `edge` around a field of `fill`.
QByteArray gif(int w, int h, QRgb fill = 0xFF00FF, QRgb edge = 0x008000);
// 2 x 1 pixels, the left one red and the right one transparent, on a canvas
// whose header claims width x height.
QByteArray tinyGif(quint16 width = 2, quint16 height = 1);

// Lets the drill's marks and medal go: the hand-set clock moves on and the
// ticking timers tick.
void waitOut(drill::Drill& d, drill::ManualClock& clock, double seconds = 2.5);

}  // namespace testing

#define VERMINAS_TEST_MAIN(TestObject)          \
    int main(int argc, char** argv)             \
    {                                           \
        TestObject test;                        \
        return testing::run(argc, argv, &test); \
    }
