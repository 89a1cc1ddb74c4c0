#include "devices.h"

#include <QSoundEffect>
#include <QUrl>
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

// QSoundEffect decodes its file when told it and plays on its own thread. Without
// a file or an audio device it stays silent; nothing may ask it isPlaying(),
// which then stays true for ever.
class SoundEffectPlayer final : public Player {
public:
    explicit SoundEffectPlayer(const QString& file) { effect_.setSource(QUrl::fromLocalFile(file)); }
    void stop() override { effect_.stop(); }
    void play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

}  // namespace

Devices machineDevices()
{
    return {std::make_shared<MonotonicClock>(),
            [](const QString& file) -> std::unique_ptr<Player> { return std::make_unique<SoundEffectPlayer>(file); }};
}

Devices& installedDevices()
{
    static Devices devices = machineDevices();
    return devices;
}

}  // namespace drill
