#include "sound/sound.h"

#include "formats/wav.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <atomic>

namespace sound {

int Pcm::bytesPerSample() const
{
    switch (encoding) {
    case Encoding::Unsigned8: return 1;
    case Encoding::Signed16: return 2;
    case Encoding::Signed24: return 3;
    case Encoding::Signed32:
    case Encoding::Float32: return 4;
    }
    return 2;
}

void warnOnce(const std::string& why)
{
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (!said.test_and_set()) qWarning("no sound: %s", why.c_str());
}

namespace {

class SilentPlayer final : public Player {
public:
    void stop() override {}
    void play() override {}
};


}  // namespace

std::shared_ptr<const Pcm> readWav(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > formats::MaxWavBytes) return nullptr;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray b = f.read(formats::MaxWavBytes);
    const formats::WavShape wav = formats::wavShape(b);
    if (!wav.playable() || wav.fmtSize < 16) return nullptr;
    const char* f16 = b.constData() + wav.fmtAt;
    quint16 tag = qFromLittleEndian<quint16>(f16);
    const int channels = qFromLittleEndian<quint16>(f16 + 2);
    const quint32 rate = qFromLittleEndian<quint32>(f16 + 4);
    const int blockAlign = qFromLittleEndian<quint16>(f16 + 12);
    const int bits = qFromLittleEndian<quint16>(f16 + 14);
    if (tag == 0xFFFE && wav.fmtSize >= 40) tag = qFromLittleEndian<quint16>(f16 + 24);  // the sub-format's tag
    auto pcm = std::make_shared<Pcm>();
    if (tag == 1 && bits == 8) pcm->encoding = Pcm::Encoding::Unsigned8;
    else if (tag == 1 && bits == 16) pcm->encoding = Pcm::Encoding::Signed16;
    else if (tag == 1 && bits == 24) pcm->encoding = Pcm::Encoding::Signed24;
    else if (tag == 1 && bits == 32) pcm->encoding = Pcm::Encoding::Signed32;
    else if (tag == 3 && bits == 32) pcm->encoding = Pcm::Encoding::Float32;
    else return nullptr;
    // What both systems' audio takes: up to 8 channels, 8 kHz to 192 kHz.
    if (channels < 1 || channels > 8 || rate < 8000 || rate > 192000) return nullptr;
    pcm->channels = channels;
    pcm->rate = int(rate);
    if (blockAlign != pcm->bytesPerFrame()) return nullptr;
    const qsizetype frames = wav.dataSize / blockAlign;
    if (frames == 0) return nullptr;
    pcm->name = info.fileName().toStdString();
    const auto* from = reinterpret_cast<const unsigned char*>(b.constData() + wav.dataAt);
    pcm->data.assign(from, from + frames * blockAlign);
    return pcm;
}

std::unique_ptr<Player> open(const QString& wavFile)
{
    Backend* backend = systemBackend();
    std::shared_ptr<const Pcm> pcm = backend ? readWav(wavFile) : nullptr;
    if (!pcm) return std::make_unique<SilentPlayer>();
    return backend->player(std::move(pcm));
}

}  // namespace sound
