// The drill's sound effects live in a module of their own, loaded by the
// program the first time a sound is to be played: Qt Multimedia and the sound
// server's libraries then cost nothing at start-up, nor on a machine without
// a sound server.
#include "drill/devices.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

// QSoundEffect decodes its file when told it and plays on its own thread. Without
// a file or an audio device it stays silent; nothing may ask it isPlaying(),
// which then stays true for ever.
class SoundEffectPlayer final : public drill::Player {
public:
    explicit SoundEffectPlayer(const QString& file) { effect_.setSource(QUrl::fromLocalFile(file)); }
    void stop() override { effect_.stop(); }
    void play() override { effect_.play(); }

private:
    QSoundEffect effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT drill::Player* verminas_sound_effect(const QString& file)
{
    return new SoundEffectPlayer(file);
}
