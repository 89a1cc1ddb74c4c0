// SPDX-License-Identifier: GPL-3.0-or-later
// Every data file the program reads, broken in turn in every way a classroom
// machine can break it, read through the real screens. A text or a picture
// either shows the right content or ends the program with the message naming
// the file; a sound is silent and changes nothing else. Never a crash, a hang
// or memory without bound.
#include "screens.h"
#include "drill/drill.h"
#include "shell/app.h"
#include "shell/errors.h"
#include "formats/text.h"
#include "shell/files.h"
#include "shell/program.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>
#include <sys/stat.h>

using namespace shell;

namespace {

enum class Reader { Text, Picture, Sound };

struct DataFile {
    QString relative;       // below the program folder
    Reader kind;
    ScreenId screen;        // the screen that reads it
    int apparatus = -1;     // 説明: the name clicked
    const char* list = "";  // the list a text fills
};

QList<DataFile> dataFiles()
{
    QList<DataFile> files;
    for (int i = 0; i < 40; ++i) {
        files.append({QStringLiteral("器具/k%1.gif").arg(i + 1), Reader::Picture, ScreenId::説明, i});
        files.append({QStringLiteral("説明/s%1.txt").arg(i + 1), Reader::Text, ScreenId::説明, i, "List1"});
    }
    files.append({QStringLiteral("説明/jouryu1.txt"), Reader::Text, ScreenId::蒸留, -1, "List1"});
    files.append({QStringLiteral("説明/jouryu2.txt"), Reader::Text, ScreenId::蒸留, -1, "List2"});
    files.append({QStringLiteral("説明/chuuwa.txt"), Reader::Text, ScreenId::中和滴定, -1, "List1"});
    files.append({QStringLiteral("説明/kippu.txt"), Reader::Text, ScreenId::キップの装置, -1, "List1"});
    files.append({QStringLiteral("説明/kansou1.txt"), Reader::Text, ScreenId::気体の乾燥, -1, "List1"});
    files.append({QStringLiteral("説明/kansou2.txt"), Reader::Text, ScreenId::気体の乾燥, -1, "List2"});
    for (const char* sound : {"o.wav", "x.wav", "gokaku.wav"})
        files.append({QStringLiteral("音声/") + QString::fromUtf8(sound), Reader::Sound, ScreenId::ドリル});
    return files;
}

enum class Fault { Missing, Empty, Folder, Pipe, Random, TruncatedGif, HugeGif, ManyLines, OnlyBreaks, BadCp932, CutInHalf };

const struct {
    Fault fault;
    const char* name;
} faults[] = {{Fault::Missing, "missing"},
              {Fault::Empty, "empty"},
              {Fault::Folder, "a folder"},
              {Fault::Pipe, "a named pipe"},
              {Fault::Random, "random bytes"},
              {Fault::TruncatedGif, "a truncated GIF"},
              {Fault::HugeGif, "a GIF claiming 60000 x 60000"},
              {Fault::ManyLines, "200,000 lines"},
              {Fault::OnlyBreaks, "250 KiB of nothing but CR"},
              {Fault::BadCp932, "invalid code page 932 and NUL bytes"},
              {Fault::CutInHalf, "its own bytes cut in half"}};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray faultBytes(Fault fault, const QString& builtFolder, const QByteArray& original)
{
    switch (fault) {
    case Fault::CutInHalf: return original.left(original.size() / 2);
    case Fault::Empty: return {};
    case Fault::Random: {
        QRandomGenerator random(7);
        QByteArray bytes(65536, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return bytes;
    }
    case Fault::TruncatedGif: {
        // A real picture cut inside its image data.
        const QByteArray whole = readAll(builtFolder + QStringLiteral("/器具/k5.gif"));
        return whole.left(whole.size() / 2);
    }
    case Fault::HugeGif: return testing::tinyGif(60000, 60000);
    case Fault::ManyLines: {
        QByteArray bytes;
        bytes.reserve(200000 * 16);
        for (int i = 0; i < 200000; ++i) bytes.append("\x8D\x73 ").append(QByteArray::number(i)).append("\r\n");  // 行 n
        return bytes;
    }
    case Fault::OnlyBreaks: return QByteArray(250 * 1024, '\r');
    case Fault::BadCp932:
        // Invalid trail bytes, unassigned lead bytes, NULs, a lead byte before a
        // break and a lead byte as the very last byte.
        return QByteArray("\x8E\xC0\x8C\xB1\r\n\x81\x7F\x82\r\nA\0B\0\r\n\xFD\xFE\xFF\x80\xA0\r\n\x88\r\n\x82\xA0\x82", 30);
    case Fault::Missing:
    case Fault::Folder:
    case Fault::Pipe: break;
    }
    return {};
}

// Puts the fault in place of the file in the fixture.
void breakFile(const testing::Fixture& f, const QString& relative, Fault fault)
{
    const QString path = f.path() + QLatin1Char('/') + relative;
    const QByteArray original = readAll(path);
    QFile::remove(path);
    switch (fault) {
    case Fault::Missing: break;
    case Fault::Folder: QDir().mkpath(path); break;
    case Fault::Pipe:
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0) qFatal("mkfifo failed");
        break;
    default: f.write(relative, faultBytes(fault, QStringLiteral(VERMINAS_BUILD_DIR), original));
    }
}

long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Drags name i onto its own picture, turning to the picture's page first.
void rightDrop(drill::Drill& d, int i)
{
    const drill::PagePicture* where = nullptr;
    for (const drill::PagePicture& p : drill::pageTable())
        if (p.index == i) where = &p;
    while (d.shownPage() != where->page) {
        ImageBox& down = d.image("Image2", 2 * d.shownPage() + 1);
        testing::click(d, testing::inside(down, 3, down.widget()->height() - 4));
    }
    const QPoint from = testing::centre(d.label("Label1", i));
    ImageBox& picture = d.image("Image1", i);
    // A point of the picture that no arrow covers.
    QPoint to = testing::centre(picture);
    for (int y = 0; d.controlAt(to) != &picture && y < picture.widget()->height(); y += 3)
        for (int x = 0; d.controlAt(to) != &picture && x < picture.widget()->width(); x += 3) to = testing::inside(picture, x, y);
    testing::move(d, from);
    testing::press(d, from);
    testing::move(d, to);
    testing::release(d, to);
}

using testing::waitOut;

// Whether a text is refused: it cannot be opened as a regular file at all, or
// it is beyond what any real text needs.
bool unreadable(Fault f)
{
    return f == Fault::Missing || f == Fault::Folder || f == Fault::Pipe || f == Fault::ManyLines || f == Fault::OnlyBreaks;
}

// How long the child may take for its work, and then to end.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 ChildWorkMs = 60000, ChildExitMs = 10000;
#else
constexpr qint64 ChildWorkMs = 20000, ChildExitMs = 3000;
#endif

}  // namespace

class HardeningTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void brokenDataFile_data();
    void brokenDataFile();
    void wholeProgram_data();
    void wholeProgram();

private:
    testing::Fixture data_;
};

void HardeningTest::initTestCase() { data_.copyBuiltData(); }

// Texts and pictures, every file and every fault, in process.
void HardeningTest::brokenDataFile_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("fault");
    const QList<DataFile> files = dataFiles();
    for (int i = 0; i < files.size(); ++i)
        if (files[i].kind != Reader::Sound)
            for (const auto& f : faults) QTest::addRow("%s, %s", qPrintable(files[i].relative), f.name) << i << int(f.fault);
}

void HardeningTest::brokenDataFile()
{
    QFETCH(int, file);
    QFETCH(int, fault);
    const DataFile df = dataFiles().at(file);
    const Fault what = Fault(fault);
    const QString path = data_.path() + QLatin1Char('/') + df.relative;
    const QByteArray original = readAll(path);
    breakFile(data_, df.relative, what);
    const QByteArray broken = QFileInfo(path).isFile() ? readAll(path) : QByteArray();
    auto restore = qScopeGuard([&] {
        if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
        QFile::remove(path);
        data_.write(df.relative, original);
    });

    testing::TestApp t(data_.path());
    t.app.start();
    Screen& menu = *t.screen();
    const long before = residentKiB();
    QElapsedTimer took;
    took.start();
    // As a button's handler switches: inside the boundary that reports a data file error.
    menu.guarded([&] { t.app.SwitchScreen(df.screen); });
    Screen* s = t.screen();
    if (s && df.apparatus >= 0) {
        QVERIFY(QTest::qWaitForWindowExposed(s));
        testing::click(*s, testing::centre(s->label("Label1", df.apparatus)));
    }
    QCoreApplication::processEvents();
    // Bounded: an absurd text is refused before it is decoded.
    QVERIFY2(took.elapsed() < 20000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(residentKiB() - before < 64 * 1024, qPrintable(QString::number(residentKiB() - before)));

    if (df.kind == Reader::Picture || unreadable(what)) {
        QCOMPARE(t.errors.size(), 1);
        QVERIFY2(t.errors[0].contains(path), qPrintable(t.errors[0]));  // the message names the file
        QCOMPARE(t.endings, 1);
        QCOMPARE(t.app.exitCode(), 1);
        QVERIFY(!t.screen());
    } else {
        // The right content: every line, decoded by the one rule.
        QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.value(0)));
        QCOMPARE(t.endings, 0);
        QVERIFY(t.screen());
        QCOMPARE(t.screen()->id(), df.screen);
        const QStringList expected = formats::decodeLines(broken);
        ListBox& list = t.screen()->list(df.list);
        QCOMPARE(list.count(), expected.size());
        QCOMPARE(list.items(), expected);
    }
}

// The whole program's way out, in a process of its own so that a hang shows:
// a broken picture or text ends the event loop with status 1 after the message
// naming the file; a broken sound leaves the drill working and silent, and the
// program ends with 0 when it is left.
void HardeningTest::wholeProgram_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("status");
    for (const auto& f : faults) {
        QTest::addRow("k1.gif, %s", f.name) << "器具/k1.gif" << int(f.fault) << 1;
        QTest::addRow("s1.txt, %s", f.name) << "説明/s1.txt" << int(f.fault) << (unreadable(f.fault) ? 1 : 0);
        QTest::addRow("kippu.txt, %s", f.name) << "説明/kippu.txt" << int(f.fault) << (unreadable(f.fault) ? 1 : 0);
        for (const char* sound : {"o.wav", "x.wav", "gokaku.wav"})
            QTest::addRow("%s, %s", sound, f.name) << QStringLiteral("音声/") + QString::fromUtf8(sound) << int(f.fault) << 0;
    }
}

void HardeningTest::wholeProgram()
{
    QFETCH(QString, relative);
    QFETCH(int, fault);
    QFETCH(int, status);
    testing::Fixture f;
    f.copyBuiltData();
    breakFile(f, relative, Fault(fault));
    // This test program again, as a child that runs the program over the fixture.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERMINAS_HARDENING_CHILD"), f.path() + QLatin1Char('|') + relative);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    // Its work is done when it says so (or when the message is out); from then on
    // it must end at once.
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    qint64 deadline = ChildWorkMs;
    bool ended = false;
    while (!(ended = child.waitForFinished(100)) && clock.elapsed() < deadline) {
        out += child.readAllStandardOutput();
        if (deadline == ChildWorkMs && (out.contains("done\n") || out.contains("データファイル")))
            deadline = clock.elapsed() + ChildExitMs;
    }
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    out += child.readAllStandardOutput();
    const Reader kind = relative.endsWith(QLatin1String(".wav")) ? Reader::Sound
                        : relative.endsWith(QLatin1String(".gif")) ? Reader::Picture : Reader::Text;
    const bool crashed = ended && child.exitStatus() != QProcess::NormalExit;  // a crash or a sanitizer report
    const QString named = f.path() + QLatin1Char('/') + relative;
    const bool right = ended && !crashed && child.exitCode() == status &&
                       (status == 0 ? out.contains("done\n") : QString::fromUtf8(out).contains(named)) &&
                       (kind != Reader::Sound || out.contains("wrong mark\ndrill done"));
    const QString what = QStringLiteral("%1, status %2, said: %3")
                             .arg(!ended ? QStringLiteral("hangs") : crashed ? QStringLiteral("crashed") : QStringLiteral("ended"))
                             .arg(child.exitCode()).arg(QString::fromUtf8(out).simplified());
    QVERIFY2(right, qPrintable(what));
}

namespace {
// The child: the program's own start-up and event loop over the fixture, the
// message box replaced by printing its text. It opens the screen that reads the
// file and uses it (a name clicked; on the drill all forty names placed on the
// hand-set clock, so that every sound plays), then leaves as 終了 does.
int childMain(int argc, char** argv, const QString& job)
{
    QApplication qapp(argc, argv);
    setUpApplication();
    const QString folder = job.section(QLatin1Char('|'), 0, 0), relative = job.section(QLatin1Char('|'), 1);
    auto clock = std::make_shared<drill::ManualClock>(100.0);
    drill::installedDevices() = {clock, drill::machineDevices().player};
    App app(folder, screens::make);
    app.showError = [](QWidget*, const QString&, const QString& text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    };
    QTimer::singleShot(0, &qapp, [&] {
        app.start();
        Screen& menu = *app.openScreen();
        if (relative.startsWith(QStringLiteral("器具/")) || relative.startsWith(QStringLiteral("説明/s"))) {
            menu.guarded([&] { app.SwitchScreen(ScreenId::説明); });
            if (Screen* s = app.openScreen()) s->routeClick(s->label("Label1", 0));
        } else if (relative.endsWith(QLatin1String(".txt"))) {
            menu.guarded([&] { app.SwitchScreen(ScreenId::キップの装置); });
        } else {
            menu.guarded([&] { app.SwitchScreen(ScreenId::ドリル); });
            auto& d = dynamic_cast<drill::Drill&>(*app.openScreen());
            for (int i = 0; i < drill::NameCount; ++i) {
                if (i == 1) {  // one wrong drop: name 1 onto picture 4, on the page shown
                    d.routeMouseDown(d.label("Label1", 1), Qt::LeftButton);
                    QWidget* w = d.image("Image1", 4).widget();
                    d.routeDragRelease(w->mapToGlobal(w->rect().center()));
                    if (d.panel("Frame2").Visible()) std::printf("wrong mark\n");
                    waitOut(d, *clock);
                }
                for (const drill::PagePicture& p : drill::pageTable())
                    if (p.index == i)
                        while (d.shownPage() != p.page) d.routeClick(d.image("Image2", 2 * d.shownPage() + 1));
                d.routeMouseDown(d.label("Label1", i), Qt::LeftButton);
                QWidget* w = d.image("Image1", i).widget();
                d.routeDragRelease(w->mapToGlobal(w->rect().center()));
                waitOut(d, *clock);
            }
            waitOut(d, *clock);
            if (d.correctCount() == drill::NameCount && d.panel("Picture1").Visible()) std::printf("drill done\n");
            d.guarded([&] { app.SwitchScreen(ScreenId::メニュー); });
        }
        if (!app.ended()) {
            std::printf("done\n");
            std::fflush(stdout);
            QTimer::singleShot(100, &qapp, [&] { app.ExitProgram(); });
        }
    });
    const int status = QApplication::exec();
    std::fflush(stdout);
    return status;
}
}  // namespace

int main(int argc, char** argv)
{
    const QByteArray child = qgetenv("VERMINAS_HARDENING_CHILD");
    if (!child.isEmpty()) return childMain(argc, argv, QString::fromUtf8(child));
    HardeningTest test;
    return testing::run(argc, argv, &test);
}

#include "test_hardening.moc"
