// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sound.h"

#include "formats/wav.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace sound {

// The two 32-bit encodings share four bytes a sample; the fall-through value answers only for a
// value outside the enumeration.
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
    // The flag is atomic, so that of several threads warning at once only the first is heard.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (!said.test_and_set()) qWarning("no sound: %s", why.c_str());
}

std::shared_ptr<const Pcm> readWav(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > formats::MaxWavBytes) return nullptr;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // The read is capped as well as the size checked, so a file grown since the check still stops
    // at the limit.
    const QByteArray b = f.read(formats::MaxWavBytes);
    const formats::Wav wav = formats::readWav(b);
    if (!wav.plays()) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->encoding = wav.samples;
    pcm->channels = wav.channels;
    pcm->rate = wav.rate;
    pcm->name = info.fileName().toStdString();
    // The samples are copied out, so the buffer read from the file can go when this returns.
    const auto* from = reinterpret_cast<const unsigned char*>(b.constData() + wav.dataAt);
    pcm->data.assign(from, from + wav.dataSize);
    return pcm;
}

std::unique_ptr<Player> open(const QString& wavFile)
{
    Backend* backend = systemBackend();
    // Without a back end the file is not even read.
    std::shared_ptr<const Pcm> pcm = backend ? readWav(wavFile) : nullptr;
    if (!pcm) return std::make_unique<SilentPlayer>();
    return backend->player(std::move(pcm));
}

}  // namespace sound
