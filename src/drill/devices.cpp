#include "devices.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLibrary>
#include <chrono>
#include <cmath>

namespace drill {

double MonotonicClock::seconds() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

qint32 wholeSeconds(double seconds)
{
    // Spelled out rather than left to the FPU's rounding mode.
    const double below = std::floor(seconds);
    const double rest = seconds - below;
    double whole = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) whole = below + 1;
    return static_cast<qint32>(whole);
}

namespace {

// Qt's sample loader waits for the rest of a WAV file that ends early (or for a
// pipe to deliver) for ever, and deleting the effect waits for the loader. So
// only a regular file whose RIFF chunks all lie within it, with a format and a
// data chunk, is handed over; anything else gives a silent player.
bool wholeWav(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() < 12 || info.size() > 64 * 1024 * 1024) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    if (b.size() != info.size() || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return false;
    auto le32 = [&](qsizetype at) {
        return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
               quint32(quint8(b[at + 3])) << 24;
    };
    bool format = false, data = false;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qint64 end = at + 8 + qint64(le32(at + 4));
        if (end > b.size()) return false;
        format |= id == "fmt ";
        data |= id == "data";
        at = end + (end & 1);  // chunks are padded to an even length
    }
    return format && data;
}

class SilentPlayer final : public Player {
public:
    void stop() override {}
    void play() override {}
};

// Qt plays through PulseAudio (or PipeWire's Pulse server). Without a server to
// talk to there is nothing to hear, and libpulse would create its own folders
// while looking for one: the program writes nothing, so it does not ask.
bool soundServer()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))) return true;
    return QFileInfo::exists(QStringLiteral("/run/pulse/native"));  // a system-wide server
}

// From the program's own folder only, and only once.
SoundEffectMaker soundEffects()
{
    static const SoundEffectMaker make = loadSoundEffects(QCoreApplication::applicationDirPath());
    return make;
}

}  // namespace

SoundEffectMaker loadSoundEffects(const QString& folder)
{
    // Never unloaded: the players it makes run its code.
    QLibrary module(folder + QLatin1Char('/') + QLatin1String(SoundModuleFile));
    if (!module.load()) {
        qWarning("no sound: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    return reinterpret_cast<SoundEffectMaker>(module.resolve("verminas_sound_effect"));
}

Devices machineDevices()
{
    return {std::make_shared<MonotonicClock>(), [](const QString& file) -> std::unique_ptr<Player> {
                static const bool server = soundServer();
                const SoundEffectMaker make = server && wholeWav(file) ? soundEffects() : nullptr;
                if (make) return std::unique_ptr<Player>(make(file));
                return std::make_unique<SilentPlayer>();
            }};
}

Devices& installedDevices()
{
    static Devices devices = machineDevices();
    return devices;
}

}  // namespace drill
