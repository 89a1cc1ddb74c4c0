// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, switching, the menu and ending the program.
#include "data/layout.h"
#include "screens.h"
#include "shell/app.h"
#include "shell/errors.h"
#include "shell/files.h"
#include "drill_fixture.h"
#include "support.h"

#include <QApplication>
#include <QProcess>
#include <new>

using namespace shell;

namespace {
// A screen that reads a data file at load and whose button switches away.
bool handlerFinished = false;

class Reader : public Screen {
public:
    QString file;
    Reader(App& app, QString f)
        : Screen(app, ScreenId::蒸留,
                 {.caption = "reader", .width = 3000, .height = 3000,
                  .controls = {{.name = "Command1", .kind = Kind::Button, .width = 1500, .height = 450, .caption = "戻る", .tab = 0},
                               {.name = "List1", .kind = Kind::List, .top = 600, .width = 1500, .height = 1500, .tab = 1}}}),
          file(std::move(f))
    {
    }
    void load() override { list("List1").setItems(readTextLines(file)); }
    void bindControls() override
    {
        Button* back = nullptr;
        bind(back, {"Command1"});
        back->onClick = [this, back] {
            app().SwitchScreen(ScreenId::メニュー);
            // The handler goes on after the switch: this screen must still exist.
            back->setCaption("after");
            handlerFinished = isHidden();
        };
    }
};

int visibleScreens()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<Screen*>(w)) ++n;
    return n;
}
}  // namespace

class AppTest : public QObject {
    Q_OBJECT
private slots:
    void baseFolderRule_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("base");
        QTest::newRow("ordinary") << "/opt/verminas" << "/opt/verminas";
        QTest::newRow("root") << "/" << "";
        QTest::newRow("drive root") << "C:\\" << "C:";
        QTest::newRow("only one separator goes") << "/opt/x//" << "/opt/x/";
    }
    void baseFolderRule()
    {
        QFETCH(QString, folder);
        QFETCH(QString, base);
        QCOMPARE(baseFolderFrom(folder), base);
        App app(folder, screens::make);
        QCOMPARE(data::path(app.BaseFolder(), data::Folder::Texts, "kippu.txt"), base + "/説明/kippu.txt");
    }

    // A folder reached another way than by its name is named as the teacher sees it.
    void messagesNameTheFolderAsShown()
    {
        App app("/proc/self/fd/7", screens::make, QString::fromUtf8("/home/t/\uFFFD\uFFFD/"));
        const QString text = app.errorText(DataFileError(data::path(app.BaseFolder(), data::Folder::Texts, "kippu.txt"), "x"));
        QVERIFY2(text.contains(QString::fromUtf8("/home/t/\uFFFD\uFFFD/説明/kippu.txt")), qPrintable(text));
        QVERIFY(!text.contains("/proc/self"));
    }

    void menuDesign()
    {
        testing::TestApp t;
        t.app.start();
        Screen& m = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QCOMPARE(m.windowTitle(), QString("メニュー"));
        QCOMPARE(m.size(), QSize(768, 480));
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint off = m.frameGeometry().center() - desk.center();
        QVERIFY2(qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3, "centred on the desktop");
        const QStringList captions = {"器具の説明", "器具ドリル", "実 験 装 置", "終　　　了"};
        for (int i = 0; i < 4; ++i) QCOMPARE(m.button(qPrintable(QString("Command%1").arg(i + 1))).caption(), captions[i]);
        QCOMPARE(m.label("Label1").caption(), QString("ヴェルミナス"));
        QCOMPARE(m.label("Label1").geometry(), QRect(139, 29, 489, 83));
        QCOMPARE(m.image("Image1").geometry(), QRect(163, 129, 434, 335));
        QCOMPARE(m.button("Command1").geometry(), QRect(618, 220, 114, 36));
        // Pixels: cyan ground, blue title band, the button's flat face.
        QCOMPARE(testing::pixel(m, {20, 20}), QColor(0x00FFFF));
        QCOMPARE(testing::pixel(m, {145, 35}), QColor(0x0000FF));
        QCOMPARE(testing::pixel(m, {625, 238}), QColor(0xFF8080));
        // The drawing is in place: not only cyan where the desiccator stands.
        const QImage shot = testing::grab(m);
        int drawn = 0;
        for (int y = 129; y < 464; y += 4)
            for (int x = 163; x < 597; x += 4) drawn += shot.pixelColor(x, y) != QColor(0x00FFFF);
        QVERIFY2(drawn > 500, "the desiccator is drawn");
    }

    void menuKeyboard()
    {
        testing::TestApp t;
        t.app.start();
        Screen& m = *t.screen();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QCOMPARE(QApplication::focusWidget(), &m.button("Command1"));
        testing::key(m, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &m.button("Command2"));
        testing::key(m, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &m.button("Command4"));  // 終了 before 実験装置
        testing::key(m, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &m.button("Command3"));
        // Clicking the title or the drawing does nothing.
        testing::click(m, testing::centre(m.label("Label1")));
        testing::click(m, testing::centre(m.image("Image1")));
        QCOMPARE(t.screen(), &m);
        QCOMPARE(t.endings, 0);
    }

    void exitButtonEndsTheProgram()
    {
        testing::TestApp t;
        t.app.start();
        Screen& m = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        testing::click(m, testing::centre(m.button("Command4")));
        QCOMPARE(t.endings, 1);
        QCOMPARE(t.app.exitCode(), 0);
        QVERIFY(!t.screen());
        QCOMPARE(visibleScreens(), 0);
        QVERIFY(t.errors.isEmpty());
    }

    // The close box of every screen ends the program and leaves no window; on
    // the drill also while a mark's wait runs, whose next tick finds nothing.
    void closeBoxEndsTheProgram_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("drops");
        QTest::newRow("menu") << int(ScreenId::メニュー) << false;
        QTest::newRow("explanation") << int(ScreenId::説明) << false;
        QTest::newRow("drill") << int(ScreenId::ドリル) << false;
        QTest::newRow("drill after drops") << int(ScreenId::ドリル) << true;
        QTest::newRow("distillation") << int(ScreenId::蒸留) << false;
        QTest::newRow("titration") << int(ScreenId::中和滴定) << false;
        QTest::newRow("kipp") << int(ScreenId::キップの装置) << false;
        QTest::newRow("gas drying") << int(ScreenId::気体の乾燥) << false;
    }
    void closeBoxEndsTheProgram()
    {
        QFETCH(int, screen);
        QFETCH(bool, drops);
        Run r;  // the drill, opened from the menu with a hand-set clock
        testing::TestApp& t = r.t;
        if (ScreenId(screen) != ScreenId::ドリル) t.open(ScreenId(screen));
        if (drops) {
            r.dropOn(0, 0);
            r.waitOut();
            r.dropOn(1, 2);  // wrong: the mark is up and its timer ticks
            QVERIFY(r.d->timer("Timer2").isTicking());
        }
        QCOMPARE(t.screen()->id(), ScreenId(screen));
        t.screen()->close();
        QCOMPARE(t.endings, 1);
        QCOMPARE(t.app.exitCode(), 0);
        QVERIFY(!t.screen());
        QCOMPARE(visibleScreens(), 0);
        r.clock->set(r.clock->seconds() + 5);
        QTest::qWait(250);
        QCOMPARE(visibleScreens(), 0);
        QCOMPARE(t.endings, 1);
        QVERIFY(t.errors.isEmpty());
    }

    void switchingKeepsOneWindowAndTheCallerSafe()
    {
        // A handler that switches away goes on running safely; only one window is shown.
        testing::TestApp t;
        testing::Fixture f;
        f.write("説明/a.txt", "first\r\n");
        t.app.switchTo(std::make_unique<Reader>(t.app, f.path() + "/説明/a.txt"));
        auto* r = static_cast<Reader*>(t.screen());
        QVERIFY(QTest::qWaitForWindowExposed(r));
        QCOMPARE(r->list("List1").items(), QStringList{"first"});
        QPointer<Reader> old(r);
        testing::click(*r, testing::centre(r->button("Command1")));
        QVERIFY(handlerFinished);
        QCOMPARE(t.screen()->windowTitle(), QString("メニュー"));
        QCOMPARE(visibleScreens(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);  // deleted once the handler returned
    }

    void missingDataFileEndsWithTheMessage()
    {
        testing::TestApp t;
        testing::Fixture f;
        const QString missing = f.path() + "/説明/jouryu1.txt";
        t.app.start();
        Screen& m = *t.screen();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // The load of the next screen fails inside a click: the boundary reports it.
        m.guarded([&] { t.app.switchTo(std::make_unique<Reader>(t.app, missing)); });
        QCOMPARE(t.errors.size(), 1);
        QVERIFY(t.errors[0].contains(missing));
        QVERIFY(t.errors[0].contains("見つかりません"));
        QCOMPARE(t.app.exitCode(), 1);
        QCOMPARE(t.endings, 1);
        QVERIFY(!t.screen());
        QCOMPARE(visibleScreens(), 0);
    }

    // Memory that runs out inside a handler reaches the same boundary.
    void outOfMemoryEndsWithTheMessage()
    {
        testing::TestApp t;
        t.app.start();
        Screen& m = *t.screen();
        m.guarded([] { throw std::bad_alloc(); });
        QCOMPARE(t.errors.size(), 1);
        QVERIFY2(t.errors[0].contains("メモリーが足りなくなりました"), qPrintable(t.errors[0]));
        QCOMPARE(t.app.exitCode(), 1);
        QVERIFY(!t.screen());
    }

    void placementKeepsTheTitleBarOnScreen_data()
    {
        QTest::addColumn<QRect>("desk");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("centred") << QRect(0, 0, 1280, 1024) << QPoint(256, 272);
        QTest::newRow("centred beside a panel") << QRect(100, 30, 1180, 994) << QPoint(306, 287);
        QTest::newRow("too narrow") << QRect(0, 0, 640, 1024) << QPoint(0, 272);
        QTest::newRow("too low") << QRect(0, 0, 1280, 400) << QPoint(256, 0);
        QTest::newRow("too small, second screen") << QRect(1920, 50, 600, 400) << QPoint(1920, 50);
    }
    void placementKeepsTheTitleBarOnScreen()
    {
        QFETCH(QRect, desk);
        QFETCH(QPoint, at);
        QCOMPARE(App::placement(desk, QSize(768, 480)), at);
    }

    // Where the window with its frame does not fit, the screen is drawn
    // smaller, so that no button is out of reach; it is never drawn larger.
    void zoomFitsTheDisplay_data()
    {
        QTest::addColumn<QRect>("desk");
        QTest::addColumn<double>("zoom");
        QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << 1.0;
        QTest::newRow("fits exactly") << QRect(0, 0, 784, 520) << 1.0;
        QTest::newRow("640 x 480: too narrow") << QRect(0, 0, 640, 480) << (640.0 - 16) / 768;
        QTest::newRow("1280 x 1024 less a task bar at scale 3") << QRect(0, 0, 427, 318) << (427.0 - 16) / 768;
        QTest::newRow("1366 x 768 less a task bar at 175 %") << QRect(0, 0, 780, 415) << (415.0 - 40) / 480;
    }
    void zoomFitsTheDisplay()
    {
        QFETCH(QRect, desk);
        QFETCH(double, zoom);
        QCOMPARE(App::fittingZoom(desk, QSize(768, 480), QMargins(8, 32, 8, 8)), zoom);
    }

#ifdef Q_OS_LINUX
    // Without a display the program says so in one line and ends with status 1,
    // not with the platform's abort and a core dump.
    void noDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY unset") << QString();
        QTest::newRow("DISPLAY unreachable") << ":987";
    }
    void noDisplay()
    {
        QFETCH(QString, display);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VERMINAS_BUILD_DIR "/verminas"), {});
        QVERIFY(p.waitForFinished(20000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains("画面（ディスプレイ）を開けない") && err.contains("could not open a display"), qPrintable(err));
        QVERIFY2(!err.contains("Reinstalling"), qPrintable(err));
    }
#endif
};

VERMINAS_TEST_MAIN(AppTest)
#include "test_app.moc"
