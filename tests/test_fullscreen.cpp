// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen on a classroom display: F11 draws the open screen, and every
// screen after it, as large as the display allows and centred; pointer and
// drop land where they are pressed; text is laid out again at the larger
// size, not enlarged; and a screen keeps its state across the toggle. Two
// offscreen displays of the classroom's sizes stand beside each other.
#include "drill_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QTemporaryFile>

namespace {

QScreen* display(QSize size)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().size() == size) return s;
    qFatal("no display of that size");
}

// Presses F11 on the open screen and waits for it to be shown again.
Screen& toggle(testing::TestApp& t)
{
    Screen& s = *t.screen();
    testing::key(s, Qt::Key_F11);
    if (!QTest::qWaitForWindowExposed(&s)) qWarning("not exposed");
    return s;
}

// How sharp the edges of a picture are: of the steps between neighbouring
// pixels, the share that crosses at least half the picture's contrast in one
// pixel. Enlarged text spreads each edge over several small steps.
double edgeSharpness(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int lo = 255, hi = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const int v = grey.pixelColor(x, y).value();
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
    const int range = hi - lo;
    int steps = 0, steep = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x + 1 < grey.width(); ++x) {
            const int d = std::abs(grey.pixelColor(x, y).value() - grey.pixelColor(x + 1, y).value());
            if (d * 10 < range) continue;
            ++steps;
            if (d * 2 >= range) ++steep;
        }
    return steps ? double(steep) / steps : 0;
}

// The screen lies inside its window, touches two opposite edges of it, and
// leaves equal margins (within a pixel) at the other two.
void checkFitsAndCentred(Screen& s)
{
    const QRect drawn = s.screenRect(), window = s.rect();
    QVERIFY(window.contains(drawn));
    QVERIFY(drawn.width() == window.width() || drawn.height() == window.height());
    QVERIFY(std::abs(drawn.left() - (window.right() - drawn.right())) <= 1);
    QVERIFY(std::abs(drawn.top() - (window.bottom() - drawn.bottom())) <= 1);
}

}  // namespace

class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void displays_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("drawn");  // where the 768 x 480 screen lies
        QTest::newRow("1280 x 800 projector") << QSize(1280, 800) << QRect(0, 0, 1280, 800);
        QTest::newRow("1920 x 1080 whiteboard") << QSize(1920, 1080) << QRect(96, 0, 1728, 1080);
    }

    // The menu goes full screen, the drill opened from it is full screen too,
    // a name dropped on its picture lands, and F11 brings the window back.
    void menuAndDrill_data() { displays_data(); }
    void menuAndDrill()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, drawn);
        Run r;  // the drill, opened from the menu in a window
        testing::TestApp& t = r.t;
        testing::click(*r.d, centre(r.d->button("Command2")));
        Screen& menu = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.windowHandle()->setScreen(display(size));
        Screen& full = toggle(t);
        QVERIFY(t.app.fullScreen());
        QCOMPARE(full.geometry(), display(size)->geometry());
        QCOMPARE(full.screenRect(), drawn);
        checkFitsAndCentred(full);
        const double zoom = drawn.width() / 768.0;
        QCOMPARE(full.zoom(), zoom);
        // The margins are black; the screen's own colour starts at its edge.
        if (drawn.left() > 0) {
            QCOMPARE(testing::pixel(full, {drawn.left() - 1, 500}), QColor(Qt::black));
            QCOMPARE(testing::pixel(full, {drawn.right() + 1, 500}), QColor(Qt::black));
        }
        QCOMPARE(testing::pixel(full, drawn.topLeft() + QPoint(2, 2)), QColor(0x00FFFF));
        QCOMPARE(full.button("Command2").geometry(),
                 QRect(QPoint(pixels(9270, zoom), pixels(4215, zoom)) + drawn.topLeft(),
                       QPoint(pixels(9270 + 1710, zoom), pixels(4215 + 540, zoom)) - QPoint(1, 1) + drawn.topLeft()));

        testing::click(full, centre(full.button("Command2")));
        auto* d = dynamic_cast<Drill*>(t.screen());
        QVERIFY(d);
        r.d = d;
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->geometry(), display(size)->geometry());
        QCOMPARE(d->screenRect(), drawn);
        checkFitsAndCentred(*d);
        QCOMPARE(d->label("Label2").font().pixelSize(), int(std::lround(35 * zoom)));

        // Hover lights, the drop lands and ○ shows, all at the scaled places.
        testing::move(*d, centre(r.name(5)));
        QCOMPARE(r.redLabels(), QList<int>{5});
        r.dropOn(0, 0);
        QVERIFY(d->panel("Frame3").Visible());
        QCOMPARE(d->correctCount(), 1);
        // A drop on the black margin is no drop: the name stays lit.
        if (drawn.left() > 0) {
            r.drag(1, {drawn.left() / 2, 500});
            QCOMPARE(d->correctCount(), 1);
            QCOMPARE(r.redLabels(), QList<int>{1});
        }

        toggle(t);
        QVERIFY(!t.app.fullScreen());
        QCOMPARE(d->size(), QSize(768, 480));
        QCOMPARE(d->screenRect(), QRect(0, 0, 768, 480));
        QCOMPARE(d->label("Label2").font().pixelSize(), 35);
    }

    // Going full screen and back keeps what the pupil has done: placed
    // names, the shown page, a lit name, a shown mark; Esc leaves as F11 does.
    void toggleKeepsTheDrillsState()
    {
        Run r;
        Drill& d = *r.d;
        r.dropOn(2, 2);
        r.turnTo(3);
        testing::move(d, centre(r.name(7)));
        QVERIFY(d.panel("Frame3").Visible());
        const QString caption = r.name(2).caption();
        d.windowHandle()->setScreen(display({1920, 1080}));
        toggle(r.t);
        QVERIFY(r.t.app.fullScreen());
        QCOMPARE(d.zoom(), 2.25);
        QCOMPARE(d.shownPage(), 3);
        QCOMPARE(r.redLabels(), QList<int>{7});
        QVERIFY(d.panel("Frame3").Visible());
        QVERIFY(!r.picture(2).Visible());
        QCOMPARE(r.name(2).caption(), caption);
        QCOMPARE(d.correctCount(), 1);
        // Lists and pictures are drawn again at the new size.
        QCOMPARE(r.picture(5).picture().devicePixelRatio(), 4.0);
        QCOMPARE(r.picture(5).size(), (QSizeF(r.picture(5).picture().deviceIndependentSize()) * 2.25).toSize());

        testing::key(d, Qt::Key_Escape);
        QVERIFY(!r.t.app.fullScreen());
        QCOMPARE(d.size(), QSize(768, 480));
        QCOMPARE(d.shownPage(), 3);
        QCOMPARE(r.picture(5).picture().devicePixelRatio(), 1.0);
        // Esc in a window does nothing.
        testing::key(d, Qt::Key_Escape);
        QVERIFY(!r.t.app.fullScreen());
        QCOMPARE(d.size(), QSize(768, 480));
    }

    // The experiment zones name the part under the pointer at the scaled place.
    void experimentZones_data() { displays_data(); }
    void experimentZones()
    {
        QFETCH(QSize, size);
        testing::TestApp t;
        t.app.start();
        Screen& menu = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.windowHandle()->setScreen(display(size));
        toggle(t);
        testing::click(menu, centre(menu.button("Command3")));
        Screen& s = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.geometry(), display(size)->geometry());
        checkFitsAndCentred(s);
        int lit = 0;
        for (int i = 0; s.find("Image2", i); ++i) {
            ImageBox& zone = s.image("Image2", i);
            const QPoint p = centre(zone);
            if (s.controlAt(p) != &zone) continue;  // covered there by another zone
            testing::move(s, p);
            QVERIFY2(s.label("Label2", i).Visible(), qPrintable(s.label("Label2", i).caption()));
            ++lit;
        }
        QVERIFY(lit >= 3);
    }

    // The prompt's text is laid out at the larger size: its edges are as steep
    // as at the designed size, not spread as the designed pixels enlarged are.
    void textIsSharp()
    {
        Run r;
        Drill& d = *r.d;
        const QImage one = testing::grab(d).copy(d.label("Label2").geometry());
        d.windowHandle()->setScreen(display({1920, 1080}));
        toggle(r.t);
        const QImage full = testing::grab(d).copy(d.label("Label2").geometry());
        const QImage enlarged = one.scaled(full.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double sharp = edgeSharpness(full), soft = edgeSharpness(enlarged);
        qInfo("edge sharpness: %.2f at 2.25x, %.2f enlarged, %.2f at 1x", sharp, soft, edgeSharpness(one));
        QVERIFY2(sharp > 1.3 * soft, qPrintable(QStringLiteral("%1 vs %2").arg(sharp).arg(soft)));
        QVERIFY2(sharp > 0.8 * edgeSharpness(one), qPrintable(QString::number(sharp)));
    }
};

int main(int argc, char** argv)
{
    // The two classroom displays, side by side. A relative path: the platform's
    // options are split at colons, and a Windows path has one.
    QTemporaryFile config(QStringLiteral("displays-XXXXXX.json"));
    if (!config.open()) qFatal("cannot write the displays");
    config.write(R"({"screens": [
        {"name": "projector", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "dpr": 1},
        {"name": "whiteboard", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    config.close();
    QByteArray platform = "offscreen:configfile=" + QDir::current().relativeFilePath(config.fileName()).toLocal8Bit();
    qputenv("QT_QPA_PLATFORM", platform);
    // Under wine the platform comes as an argument, which would win.
    std::vector<char*> args(argv, argv + argc);
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (qstrcmp(args[i], "-platform") == 0) args[i + 1] = platform.data();
    FullScreenTest test;
    return testing::run(int(args.size()), args.data(), &test);
}
#include "test_fullscreen.moc"
