// SPDX-License-Identifier: GPL-3.0-or-later
// The sound system: WAV files read into samples, PulseAudio's client library
// loaded only when whole, and the drill with the machine's players against a
// sound server that accepts the connection and never answers, a damaged
// client library, and (where PulseAudio is installed) a real server.
//
// The drill runs in a child process (this program again), as the program runs:
// its own event loop, the machine's sound players, the close box ending it and
// the sound system's shutdown at its exit. The parent plays the sound server.
#include "drill/drill.h"
#include "shell/app.h"
#include "screens.h"
#include "shell/program.h"
#include "sound/sound.h"
#include "support.h"
#include "wavs.h"
#ifdef VERMINAS_SOUND_PULSE
#include "sound/pulse.h"
#endif

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSocketNotifier>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <dlfcn.h>
#include <iostream>
#include <link.h>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace shell;
using sound::Pcm;
using testing::chunk, testing::format, testing::le16, testing::le32, testing::riff;

namespace {

// ---------------------------------------------------------------- the child

// Reads the parent's go-ahead: the parent lets the drill go on once the
// sound system is where the case wants it (connected to the silent server,
// or playing on the real one).
void waitForParent()
{
    std::string line;
    std::getline(std::cin, line);
}

void say(const char* step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

QPoint pointOn(Screen& s, Control& c)
{
    QWidget* w = c.widget();
    for (int y = 0; y < w->height(); ++y)
        for (int x = 0; x < w->width(); ++x) {
            const QPoint p = w->mapTo(&s, QPoint(x, y));
            if (s.controlAt(p) == &c) return p;
        }
    return testing::centre(c);
}

void drop(drill::Drill& d, int name, int picture)
{
    const QPoint from = testing::centre(d.label("Label1", name)), to = pointOn(d, d.image("Image1", picture));
    testing::move(d, from);
    testing::press(d, from);
    testing::move(d, (from + to) / 2);
    testing::move(d, to);
    testing::release(d, to);
}

// The program's start-up with the machine's sound players; the drill opened
// from the menu, a right and a wrong drop, back to the menu and into the drill
// again, and its close box. Each step says when it is done.
int childMain(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    setUpApplication();
    drill::installedDevices() = {std::make_shared<drill::ManualClock>(100.0), drill::machineDevices().player};
    App app(QStringLiteral(VERMINAS_BUILD_DIR), screens::make);
    app.showError = [](QWidget*, const QString&, const QString& text) { std::printf("error: %s\n", qPrintable(text)); };
    QTimer::singleShot(0, &qapp, [&] {
        app.start();
        Screen* menu = app.openScreen();
        if (!QTest::qWaitForWindowExposed(menu)) return;
        testing::click(*menu, testing::centre(menu->button("Command2")));
        auto* d = dynamic_cast<drill::Drill*>(app.openScreen());
        if (!d || !QTest::qWaitForWindowExposed(d)) return;
        say("drill open");
        waitForParent();
        QList<int> first;  // the pictures of the first page
        for (const drill::PagePicture& p : drill::pageTable())
            if (p.page == 0) first << p.index;
        drop(*d, first[0], first[0]);
        if (d->panel("Frame3").Visible()) say("right drop answered");
        waitForParent();
        drop(*d, first[1], first[2]);
        if (d->panel("Frame2").Visible()) say("wrong drop answered");
        testing::click(*d, testing::centre(d->button("Command2")));
        menu = app.openScreen();
        if (!menu || menu->id() != ScreenId::メニュー || !QTest::qWaitForWindowExposed(menu)) return;
        say("menu");
        testing::click(*menu, testing::centre(menu->button("Command2")));
        d = dynamic_cast<drill::Drill*>(app.openScreen());
        if (!d || !QTest::qWaitForWindowExposed(d)) return;
        say("drill again");
        d->close();  // as the close box does: the program ends
    });
    const int status = QApplication::exec();
    say("ended");
    waitForParent();  // then the sound system's shutdown, at the process's end
    return status;
}

// ---------------------------------------------------------------- the parent

// A sound server that accepts every connection and never answers.
class SilentServer {
public:
    ~SilentServer()
    {
        notifiers_.clear();
        for (int fd : fds_) ::close(fd);
    }
    bool listen(const QString& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path)) return false;
        fds_.push_back(fd);
        std::memcpy(address.sun_path, name.constData(), name.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) return false;
        watch(fd, [this, fd] {
            for (int c; (c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                ++accepted;
                fds_.push_back(c);
                watch(c, [this, c] {  // what the client says is read and left unanswered
                    char buffer[4096];
                    ssize_t n;
                    while ((n = ::read(c, buffer, sizeof buffer)) > 0) {}
                    if (n == 0) {
                        ++hungUp;
                        notifiers_[c]->setEnabled(false);
                    }
                });
            }
        });
        return true;
    }
    int accepted = 0, hungUp = 0;

private:
    void watch(int fd, std::function<void()> readable)
    {
        auto n = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(n.get(), &QSocketNotifier::activated, readable);
        notifiers_[fd] = std::move(n);
    }
    std::vector<int> fds_;
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
};

// This test program again, running the drill; its steps as they come.
struct Child {
    QProcess process;
    QByteArray out, err;
    std::function<void(const QByteArray& step)> onStep;

    ~Child()
    {
        // Nothing it says reaches the parts already gone.
        QObject::disconnect(&process, nullptr, nullptr, nullptr);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    void start(const QProcessEnvironment& env)
    {
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("VERMINAS_SOUND_CHILD"), QStringLiteral("1"));
        e.remove(QStringLiteral("DISPLAY"));  // libpulse may ask the X server where a sound server is
        process.setProcessEnvironment(e);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            const QByteArray more = process.readAllStandardOutput();
            out += more;
            if (onStep)
                for (const QByteArray& line : more.split('\n'))
                    if (!line.isEmpty()) onStep(line);
        });
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] { err += process.readAllStandardError(); });
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    void go() { process.write("go\n"); }
    bool said(const char* step) const { return out.contains(QByteArray(step) + '\n'); }
    int warnings() const { return int(err.count("no sound:")); }
    QString report() const { return QString::fromUtf8("said:\n" + out + "stderr:\n" + err); }
};

// Generous: the child's steps take a second or two; a step that waited on the
// sound server would take libpulse's thirty seconds, which the server's side
// shows without any clock (the client hangs up when it gives up).
constexpr int Watchdog = 120000;

const char* const Story[] = {"drill open", "right drop answered", "wrong drop answered", "menu", "drill again", "ended"};

QProcessEnvironment quietEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"PULSE_SERVER", "XDG_RUNTIME_DIR", "LD_LIBRARY_PATH", "PULSE_COOKIE"}) env.remove(QString::fromLatin1(v));
    QDir().mkpath(home);
    env.insert(QStringLiteral("HOME"), home);  // whatever libpulse reads or makes there is the test's own
    return env;
}

#ifdef VERMINAS_SOUND_PULSE
// Where the dynamic loader finds a library.
QString loadedPath(const char* soname)
{
    void* h = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    link_map* map = nullptr;
    if (!h || dlinfo(h, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
    return QString::fromLocal8Bit(map->l_name);
}

// A PulseAudio server of the test's own with a sink that plays to nothing. Its
// log tells each stream it makes and frees (its subscription events would not:
// a stream made and deleted at once is left out of them). It has a home folder
// of its own, so that a client's home shows what the client wrote.
struct NullSinkServer {
    QTemporaryDir dir;
    QString socket = dir.path() + QStringLiteral("/native");
    QString home = dir.path() + QStringLiteral("/home");  // a client's, empty
    QProcessEnvironment env = quietEnvironment(home);     // a client's, naming this server
    QProcess server;
    QByteArray log;

    ~NullSinkServer()
    {
        QObject::disconnect(&server, nullptr, nullptr, nullptr);
        server.kill();
        server.waitForFinished();
    }
    // Empty once it listens; or why it cannot run here.
    QString start()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) return QStringLiteral("no pulseaudio here (scripts/setup installs it)");
        QProcessEnvironment own = quietEnvironment(dir.path() + QStringLiteral("/server-home"));
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        own.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path() + QStringLiteral("/run"));
        server.setProcessEnvironment(own);
        server.setReadChannel(QProcess::StandardError);  // what waitForReadyRead waits for
        QObject::connect(&server, &QProcess::readyReadStandardError, [this] { log += server.readAllStandardError(); });
        server.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                                  QStringLiteral("--log-level=info"), QStringLiteral("-L"), QStringLiteral("module-null-sink"),
                                  QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        const bool listens = QTest::qWaitFor([&] { return QFile::exists(socket) || server.state() == QProcess::NotRunning; }, Watchdog);
        if (!listens || !QFile::exists(socket)) return QStringLiteral("pulseaudio did not start here:\n") + QString::fromLocal8Bit(log);
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        return {};
    }
    // Until the log tells `made` streams made, or the server says nothing for a while.
    bool waitMade(int made)
    {
        while (this->made() < made)
            if (!server.waitForReadyRead(Watchdog)) return false;
        return true;
    }
    int made() const { return int(log.count("Created input ")); }
    int freed() const { return int(log.count("Freeing input ")); }
    QString report() const { return QStringLiteral("server log:\n") + QString::fromLocal8Bit(log.right(4000)); }
};

// Whatever a folder holds, hidden or not.
QStringList contents(const QString& folder)
{
    QStringList all;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        all << it.next().mid(folder.size() + 1);
    return all;
}

// Variables of this process set (or, given null, removed) for a scope.
class EnvironmentFor {
public:
    EnvironmentFor(std::initializer_list<std::pair<const char*, QString>> values)
    {
        for (const auto& [name, value] : values) {
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, QFile::encodeName(value));
        }
    }
    ~EnvironmentFor()
    {
        for (const auto& [name, was, value] : saved_) {
            if (was) qputenv(name, value);
            else qunsetenv(name);
        }
    }

private:
    QList<std::tuple<const char*, bool, QByteArray>> saved_;
};

// The worker on a thread of its own, as the back end runs it (detached: a
// worker that never hears its Quit is left behind, as the program leaves it).
std::shared_ptr<sound::pulse::Mailbox> startWorker(std::function<void()> afterTaking = {})
{
    auto mailbox = std::make_shared<sound::pulse::Mailbox>();
    mailbox->afterTaking = std::move(afterTaking);
    std::thread([mailbox] { sound::pulse::runWorker(mailbox); }).detach();
    return mailbox;
}

bool finishes(sound::pulse::Mailbox& mailbox, std::chrono::milliseconds within)
{
    std::unique_lock lock(mailbox.mutex);
    return mailbox.ended.wait_for(lock, within, [&] { return mailbox.finished; });
}
#endif

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void wavFiles_data();
    void wavFiles();
    void namedPipeIsNotRead();
#ifdef VERMINAS_SOUND_PULSE
    void libraryFaults_data();
    void libraryFaults();
    void drillNeverWaitsForSound_data();
    void drillNeverWaitsForSound();
    void playsOnARealServer();
    void wakeUpIsNeverLost();
    void manyPlaysOnARealServer();
#endif
};

void SoundTest::wavFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");  // -1: not playable, a silent player
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("dataBytes");

    QFile shipped(QStringLiteral(VERMINAS_BUILD_DIR "/音声/o.wav"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray o = shipped.readAll();
    QTest::newRow("the shipped o.wav") << o << int(Pcm::Encoding::Signed16) << 1 << 44100 << int(o.size() - 44);

    const QByteArray samples(400, '\x10');
    QTest::newRow("8-bit stereo") << riff(chunk("fmt ", format(1, 2, 22050, 8)) + chunk("data", samples))
                                  << int(Pcm::Encoding::Unsigned8) << 2 << 22050 << 400;
    QTest::newRow("float, after an odd-sized chunk")
        << riff(chunk("fmt ", format(3, 1, 48000, 32)) + chunk("LIST", "abc") + chunk("data", samples))
        << int(Pcm::Encoding::Float32) << 1 << 48000 << 400;
    const QByteArray extensible = format(0xFFFE, 2, 48000, 24) + le16(22) + le16(24) + le32(3) + le16(1) +
                                  QByteArray::fromHex("000000001000800000aa00389b71");
    QTest::newRow("24-bit extensible, a frame cut off at the end")
        << riff(chunk("fmt ", extensible) + chunk("data", samples + "xy")) << int(Pcm::Encoding::Signed24) << 2 << 48000 << 402 / 6 * 6;

    const QByteArray whole = riff(chunk("fmt ", format(1, 1, 44100, 16)) + chunk("data", samples));
    QTest::newRow("cut short") << whole.left(whole.size() - 10) << -1 << 0 << 0 << 0;
    QTest::newRow("no data chunk") << riff(chunk("fmt ", format(1, 1, 44100, 16))) << -1 << 0 << 0 << 0;
    QTest::newRow("no samples") << riff(chunk("fmt ", format(1, 1, 44100, 16)) + chunk("data", "")) << -1 << 0 << 0 << 0;
    QTest::newRow("compressed (ADPCM)") << riff(chunk("fmt ", format(2, 1, 44100, 4)) + chunk("data", samples)) << -1 << 0 << 0 << 0;
    QTest::newRow("no channels") << riff(chunk("fmt ", format(1, 0, 44100, 16)) + chunk("data", samples)) << -1 << 0 << 0 << 0;
    QTest::newRow("a picture") << QByteArray("GIF89a\1\0\1\0\0\0\0;", 14) << -1 << 0 << 0 << 0;
    QTest::newRow("empty") << QByteArray() << -1 << 0 << 0 << 0;
}

void SoundTest::wavFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    testing::Fixture f;
    f.write(QStringLiteral("音声/o.wav"), bytes);
    const std::shared_ptr<const Pcm> pcm = sound::readWav(f.path() + QStringLiteral("/音声/o.wav"));
    QCOMPARE(bool(pcm), encoding >= 0);
    if (!pcm) return;
    QCOMPARE(int(pcm->encoding), encoding);
    QTEST(pcm->channels, "channels");
    QTEST(pcm->rate, "rate");
    QTEST(int(pcm->data.size()), "dataBytes");
    QCOMPARE(pcm->name, std::string("o.wav"));
}

void SoundTest::namedPipeIsNotRead()
{
    // Reading a pipe would wait for a writer for ever; a folder is no file either.
    testing::Fixture f;
    const QString pipe = f.path() + QStringLiteral("/音声/o.wav");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!sound::readWav(pipe));
    QVERIFY(!sound::readWav(f.path() + QStringLiteral("/音声")));
}

#ifdef VERMINAS_SOUND_PULSE

void SoundTest::libraryFaults_data()
{
    QTest::addColumn<QString>("library");  // a name the loader looks up, or a path (under the fixture: %1)
    QTest::addColumn<QString>("fault");    // a part of the reason given; empty: usable

    QTest::newRow("the system's") << QString::fromLatin1(sound::pulse::Library) << QString();
    QTest::newRow("missing") << QStringLiteral("libverminas-no-such-library.so.0") << QStringLiteral("cannot open");
    QTest::newRow("cut to 1 KiB") << QStringLiteral("%1/1k/libpulse.so.0") << QStringLiteral("cut short");
    QTest::newRow("cut to 8 KiB") << QStringLiteral("%1/8k/libpulse.so.0") << QStringLiteral("cut short");
    QTest::newRow("cut in half") << QStringLiteral("%1/half/libpulse.so.0") << QStringLiteral("cut short");
    QTest::newRow("cut to 20 bytes") << QStringLiteral("%1/20b/libpulse.so.0") << QStringLiteral("not a library");
    QTest::newRow("a text") << QStringLiteral("%1/text/libpulse.so.0") << QStringLiteral("not a library");
    QTest::newRow("a folder") << QStringLiteral("%1/folder/libpulse.so.0") << QStringLiteral("not a file");
    QTest::newRow("another library") << QStringLiteral("%1/libm/libpulse.so.0") << QStringLiteral("pa_mainloop_new missing");
}

void SoundTest::libraryFaults()
{
    QFETCH(QString, library);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QFile real(loadedPath(sound::pulse::Library));
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    auto put = [&](const char* folder, const QByteArray& b) {
        QDir(dir.path()).mkpath(QString::fromLatin1(folder));
        QFile f(dir.path() + '/' + folder + "/libpulse.so.0");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    put("1k", bytes.left(1024));
    put("8k", bytes.left(8192));
    put("half", bytes.left(bytes.size() / 2));
    put("20b", bytes.left(20));
    put("text", "INPUT(libpulse.so.0.24.2)\n");
    QDir(dir.path()).mkpath(QStringLiteral("folder/libpulse.so.0"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("libm")));
    QVERIFY(QFile::copy(loadedPath("libm.so.6"), dir.path() + QStringLiteral("/libm/libpulse.so.0")));

    const std::string why = sound::pulse::libraryFault(QString(library).replace(QStringLiteral("%1"), dir.path()).toStdString());
    if (fault.isEmpty()) QCOMPARE(QString::fromStdString(why), QString());
    else QVERIFY2(QString::fromStdString(why).contains(fault), why.c_str());
}

void SoundTest::drillNeverWaitsForSound_data()
{
    QTest::addColumn<QString>("reached");   // how the program finds the server
    QTest::addColumn<QString>("library");   // what the loader finds first as libpulse.so.0
    QTest::addColumn<bool>("connects");     // the silent server gets a connection
    QTest::addColumn<QString>("warning");   // the one warning on stderr; empty: none

    QTest::newRow("a silent server named by PULSE_SERVER") << "PULSE_SERVER" << "system" << true << "";
    QTest::newRow("a silent server in XDG_RUNTIME_DIR") << "XDG_RUNTIME_DIR" << "system" << true << "";
    QTest::newRow("libpulse cut short") << "PULSE_SERVER" << "cut short" << false << "damaged (cut short)";
    QTest::newRow("another library as libpulse") << "PULSE_SERVER" << "libm" << false << "pa_mainloop_new missing";
}

void SoundTest::drillNeverWaitsForSound()
{
    QFETCH(QString, reached);
    QFETCH(QString, library);
    QFETCH(bool, connects);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    QProcessEnvironment env = quietEnvironment(dir.path() + QStringLiteral("/home"));
    QString socket = dir.path() + QStringLiteral("/native");
    if (reached == QLatin1String("PULSE_SERVER")) {
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    } else {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("run/pulse")));
        QFile::setPermissions(dir.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path() + QStringLiteral("/run"));
        socket = dir.path() + QStringLiteral("/run/pulse/native");
    }
    if (library != QLatin1String("system")) {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lib")));
        const QString target = dir.path() + QStringLiteral("/lib/libpulse.so.0");
        if (library == QLatin1String("libm")) {
            QVERIFY(QFile::copy(loadedPath("libm.so.6"), target));
        } else {
            QFile real(loadedPath(sound::pulse::Library)), cut(target);
            QVERIFY(real.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
            cut.write(real.read(4096));
        }
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path() + QStringLiteral("/lib"));
    }
    SilentServer server;
    QVERIFY(server.listen(socket));

    // Every step is checked as it is said: the server still holds the
    // connection it never answered, so no step waited for the client to give up.
    Child child;
    QStringList hungUpBefore;
    child.onStep = [&](const QByteArray& step) {
        if (server.hungUp > 0) hungUpBefore << QString::fromUtf8(step);
    };
    child.start(env);
    QTRY_VERIFY2_WITH_TIMEOUT(child.said("drill open"), qPrintable(child.report()), Watchdog);
    if (connects) QTRY_VERIFY2_WITH_TIMEOUT(server.accepted > 0, qPrintable(child.report()), Watchdog);
    else QTRY_VERIFY2_WITH_TIMEOUT(child.warnings() > 0, qPrintable(child.report()), Watchdog);
    child.go();
    child.go();
    QTRY_VERIFY2_WITH_TIMEOUT(child.said("ended"), qPrintable(child.report()), Watchdog);
    for (const char* step : Story) QVERIFY2(child.said(step), qPrintable(child.report()));
    QVERIFY2(hungUpBefore.isEmpty(), qPrintable(QStringLiteral("the client gave up before: ") + hungUpBefore.join(", ")));
    if (connects) QCOMPARE(server.hungUp, 0);
    // The end of the program does not hang on the sound system either.
    child.go();
    QTRY_VERIFY2_WITH_TIMEOUT(child.process.state() == QProcess::NotRunning, qPrintable(child.report()), Watchdog);
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(server.accepted > 0, connects);
    QCOMPARE(child.warnings(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) QVERIFY2(child.err.contains(warning.toUtf8()), qPrintable(child.report()));
}

void SoundTest::playsOnARealServer()
{
    NullSinkServer server;
    if (const QString why = server.start(); !why.isEmpty()) QSKIP(qPrintable(why));

    Child child;
    child.start(server.env);
    QTRY_VERIFY2_WITH_TIMEOUT(child.said("drill open"), qPrintable(child.report()), Watchdog);
    child.go();
    // o.wav plays: its stream appears, and goes when it has been played.
    QTRY_VERIFY2_WITH_TIMEOUT(child.said("right drop answered"), qPrintable(child.report()), Watchdog);
    QTRY_VERIFY2_WITH_TIMEOUT(server.made() == 1, qPrintable(child.report() + server.report()), Watchdog);
    QVERIFY2(server.log.contains("\"o.wav\""), qPrintable(server.report()));
    QTRY_VERIFY2_WITH_TIMEOUT(server.freed() == 1, qPrintable(child.report() + server.report()), Watchdog);
    child.go();
    QTRY_VERIFY2_WITH_TIMEOUT(child.said("ended"), qPrintable(child.report()), Watchdog);
    child.go();
    QTRY_VERIFY2_WITH_TIMEOUT(child.process.state() == QProcess::NotRunning, qPrintable(child.report()), Watchdog);
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(child.warnings(), 0);
    for (const char* step : Story) QVERIFY2(child.said(step), qPrintable(child.report()));
    // Having found no cookie in the empty home, libpulse would have made one there.
    QCOMPARE(contents(server.home), QStringList());
}

void SoundTest::wakeUpIsNeverLost()
{
    // Each time the worker has taken the commands and before its loop waits,
    // one more is posted: the moment a wake-up used to be lost, the loop then
    // emptying its wake-up pipe and sleeping on a full queue. A thousand
    // passes; the last posts the Quit, which a lost wake-up leaves unheard.
    if (!sound::pulse::libraryFault(sound::pulse::Library).empty()) QSKIP("no PulseAudio client library here");
    constexpr int Passes = 1000;
    sound::pulse::Mailbox* box = nullptr;
    const auto mailbox = startWorker([&box, pass = 0]() mutable {
        ++pass;
        box->post({pass < Passes ? sound::Command::Kind::Stop : sound::Command::Kind::Quit, 1});
    });
    box = mailbox.get();
    QVERIFY2(finishes(*mailbox, std::chrono::seconds(30)), "the worker slept on a command posted after its take");
}

void SoundTest::manyPlaysOnARealServer()
{
    // Three players played and stopped 3,000 times against a real server, a
    // round of one command each at a time, posted while the worker is busy
    // with the round's first: every play makes its stream there, every
    // stream goes again (some stopped or replaced while the server was still
    // making them), and the worker lets go as soon as it is told to.
    NullSinkServer server;
    if (const QString why = server.start(); !why.isEmpty()) QSKIP(qPrintable(why));
    // libpulse in this process finds its server and home as a child would.
    EnvironmentFor environment({{"PULSE_SERVER", QStringLiteral("unix:") + server.socket}, {"HOME", server.home},
                                {"XDG_CONFIG_HOME", QString()}, {"XDG_RUNTIME_DIR", QString()}, {"PULSE_COOKIE", QString()}});
    auto pcm = std::make_shared<Pcm>();
    pcm->name = "tick.wav";
    pcm->data.assign(2 * 441, 0);  // 10 ms
    using Kind = sound::Command::Kind;
    const auto mailbox = startWorker();
    constexpr int Players = 3;
    for (int p = 1; p <= Players; ++p) mailbox->post({Kind::Open, p, pcm});
    int plays = 0;
    for (int round = 0; round < 1000; ++round) {
        for (int p = 1; p <= Players; ++p) {
            const bool play = (round + p) % 3 != 0;  // two plays to a stop
            mailbox->post({play ? Kind::Play : Kind::Stop, p});
            plays += play;
        }
        QVERIFY2(server.waitMade(plays), qPrintable(QStringLiteral("round %1: %2 of %3 plays made a stream\n")
                                                        .arg(round).arg(server.made()).arg(plays) + server.report()));
    }
    QTRY_VERIFY2_WITH_TIMEOUT(server.freed() == plays, qPrintable(QStringLiteral("%1 of %2 streams freed\n").arg(server.freed()).arg(plays) + server.report()), 30000);
    for (int p = 1; p <= Players; ++p) mailbox->post({Kind::Close, p});
    mailbox->post({Kind::Quit});
    // No longer than the program's end gives it.
    QVERIFY(finishes(*mailbox, sound::ShutdownWait));
    QCOMPARE(server.made(), plays);
    QCOMPARE(contents(server.home), QStringList());
}

#endif  // VERMINAS_SOUND_PULSE

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("VERMINAS_SOUND_CHILD")) return childMain(argc, argv);
    SoundTest test;
    return testing::run(argc, argv, &test);
}

#include "test_sound.moc"
