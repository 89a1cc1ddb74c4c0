// SPDX-License-Identifier: GPL-3.0-or-later
// At 200 % the layout keeps its logical pixels and built-in pictures are
// drawn from their 2x renderings, not as enlarged pixels.
#include "shell/controls.h"
#include "shell/pictures.h"
#include "support.h"

class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void builtInPicturesUseTheir2xRendering()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        for (const char* path : {":/drill/a07.gif", ":/ui/menu-desiccator.gif", ":/ui/distillation.gif", ":/ui/medal.gif"}) {
            const QPixmap p = shell::builtinPicture(path);
            const QImage one(path);
            QCOMPARE(p.devicePixelRatio(), 2.0);
            QCOMPARE(p.deviceIndependentSize().toSize(), one.size());
        }
        // Flat rectangles only: the background has no 2x file and is enlarged as it is.
        QCOMPARE(shell::builtinPicture(":/ui/background.gif").devicePixelRatio(), 1.0);
    }

    void menuKeepsItsLayoutAndIsSharp()
    {
        testing::TestApp t;
        t.app.availableArea = [] { return QRect(0, 0, 1280, 1024); };  // a display the window fits at 200 %
        t.app.start();
        shell::Screen& m = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QCOMPARE(m.size(), QSize(768, 480));
        QCOMPARE(m.image("Image1").geometry(), QRect(163, 129, 434, 335));
        const QImage shot = m.grab().toImage();
        QCOMPARE(shot.size(), QSize(1536, 960));
        // A sharp drawing has edges that change within one device pixel more often
        // than every second one, as enlarged pixels would.
        int oddSteps = 0;
        for (int y = 300; y < 900; y += 7)
            for (int x = 330; x < 1190; x += 2)
                if (shot.pixel(x, y) != shot.pixel(x + 1, y)) ++oddSteps;
        QVERIFY2(oddSteps > 100, qPrintable(QString::number(oddSteps)));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    HiDpiTest test;
    return testing::run(argc, argv, &test);
}
#include "test_hidpi.moc"
