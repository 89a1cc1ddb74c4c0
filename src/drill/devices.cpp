#include "devices.h"

#include "formats/wav.h"
#include "sound/loader.h"

#include <QFile>
#include <QFileInfo>

namespace drill {

namespace {

// Qt's sample loader waits for the rest of a WAV file that ends early (or for a
// pipe to deliver) for ever, and deleting the effect waits for the loader. So
// only a regular file that is a whole WAV is handed over; anything else gives
// a silent player.
bool wholeWav(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > 64 * 1024 * 1024) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    return bytes.size() == info.size() && formats::wavShape(bytes).playable();
}

class SilentPlayer final : public Player {
public:
    void stop() override {}
    void play() override {}
};

}  // namespace

Devices machineDevices()
{
    return {std::make_shared<MonotonicClock>(), [](const QString& file) -> std::unique_ptr<Player> {
                const sound::EffectMaker make = sound::serverRuns() && wholeWav(file) ? sound::installedEffects() : nullptr;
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
