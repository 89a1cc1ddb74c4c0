#include "loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace sound {

namespace {

// Qt plays through PulseAudio (or PipeWire's Pulse server). Without a server to
// talk to there is nothing to hear, and libpulse would create its own folders
// while looking for one: the program writes nothing, so it does not ask.
bool probeServer()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))) return true;
    return QFileInfo::exists(QStringLiteral("/run/pulse/native"));  // a system-wide server
}

}  // namespace

bool serverRuns()
{
    static const bool runs = probeServer();
    return runs;
}

EffectMaker loadEffects(const QString& folder)
{
    // Never unloaded: the players it makes run its code.
    QLibrary module(folder + QLatin1Char('/') + QLatin1String(ModuleFile));
    if (!module.load()) {
        qWarning("no sound: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    return reinterpret_cast<EffectMaker>(module.resolve("verminas_sound_effect"));
}

EffectMaker installedEffects()
{
    static const EffectMaker make = loadEffects(QCoreApplication::applicationDirPath());
    return make;
}

}  // namespace sound
