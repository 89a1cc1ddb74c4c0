// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows back end: the system's own audio through winmm's waveOut. Each
// player has its own output handle and its whole sound in one prepared
// buffer, so the drill's three players sound independently, as PlaySound
// (one sound at a time for the whole program) could not.
//
// waveOut calls can block inside some drivers (waveOutReset and waveOutClose
// wait for the device), so they all run on a thread of the back end's own; the
// event thread only posts commands to it.
#include "sound/backend.h"
#include "sound/commands.h"

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace sound {
namespace {

// Between the event thread and the worker; both hold it, so the worker can
// outlive a shutdown that did not wait for it. The worker's wait tests the
// queue itself under the lock, so a command posted after its last take is
// seen before it sleeps: no wake-up is lost, whenever the post comes.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable posted, ended;
    std::deque<Command> commands;
    bool finished = false;

    void noWorker() { finished = true; }
    void post(Command command)
    {
        {
            std::lock_guard lock(mutex);
            if (finished) return;
            commands.push_back(std::move(command));
        }
        posted.notify_one();
    }
};

// The sub-formats of WAVE_FORMAT_EXTENSIBLE, spelled out so that no GUID
// library is needed.
constexpr GUID SubtypePcm{0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID SubtypeFloat{0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

WAVEFORMATEXTENSIBLE waveFormat(const Pcm& pcm)
{
    WAVEFORMATEXTENSIBLE f;
    std::memset(&f, 0, sizeof f);
    const bool floating = pcm.encoding == Pcm::Encoding::Float32;
    f.Format.nChannels = WORD(pcm.channels);
    f.Format.nSamplesPerSec = DWORD(pcm.rate);
    f.Format.wBitsPerSample = WORD(8 * pcm.bytesPerSample());
    f.Format.nBlockAlign = WORD(pcm.bytesPerFrame());
    f.Format.nAvgBytesPerSec = DWORD(pcm.rate) * f.Format.nBlockAlign;
    if (pcm.channels <= 2 && pcm.bytesPerSample() <= 2) {
        f.Format.wFormatTag = WAVE_FORMAT_PCM;
    } else if (pcm.channels <= 2 && floating) {
        f.Format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    } else {  // more channels or deeper samples need the extensible form
        f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
        f.Format.cbSize = sizeof f - sizeof f.Format;
        f.Samples.wValidBitsPerSample = f.Format.wBitsPerSample;
        f.dwChannelMask = 0;  // the usual order for the channel count
        f.SubFormat = floating ? SubtypeFloat : SubtypePcm;
    }
    return f;
}

std::string waveOutFault(MMRESULT r)
{
    char text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextA(r, text, sizeof text) != MMSYSERR_NOERROR) return "waveOut error " + std::to_string(r);
    return text;
}

class Worker {
public:
    explicit Worker(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}

    void run()
    {
        for (bool quit = false; !quit;) {
            std::deque<Command> batch;
            {
                std::unique_lock lock(mailbox_->mutex);
                mailbox_->posted.wait(lock, [&] { return !mailbox_->commands.empty(); });
                batch.swap(mailbox_->commands);
            }
            for (const Command& c : batch) {
                if (c.kind == Command::Kind::Quit) quit = true;
                if (quit) break;
                handle(c);
            }
        }
        for (auto& [id, v] : voices_) close(v);
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->finished = true;
        mailbox_->commands.clear();
        mailbox_->ended.notify_all();
    }

private:
    // One player's sound, its output handle and the buffer that holds it all.
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        HWAVEOUT out = nullptr;
        WAVEHDR header{};
    };

    void handle(const Command& c)
    {
        if (c.kind == Command::Kind::Open) {
            voices_[c.player].pcm = c.pcm;
            return;
        }
        const auto it = voices_.find(c.player);
        if (it == voices_.end()) return;
        Voice& v = it->second;
        switch (c.kind) {
        case Command::Kind::Play:
            // The device is opened when first played, and again after a
            // failure: a headset may have been plugged in meanwhile.
            if (!v.out && !open(v)) break;
            waveOutReset(v.out);  // from the start, if it was playing
            if (const MMRESULT r = waveOutWrite(v.out, &v.header, sizeof v.header); r != MMSYSERR_NOERROR)
                warnOnce("waveOutWrite: " + waveOutFault(r));
            break;
        case Command::Kind::Stop:
            if (v.out) waveOutReset(v.out);
            break;
        case Command::Kind::Close:
            close(v);
            voices_.erase(it);
            break;
        default: break;
        }
    }

    bool open(Voice& v)
    {
        WAVEFORMATEXTENSIBLE format = waveFormat(*v.pcm);
        MMRESULT r = waveOutOpen(&v.out, WAVE_MAPPER, &format.Format, 0, 0, CALLBACK_NULL);
        if (r != MMSYSERR_NOERROR) {
            v.out = nullptr;
            warnOnce("waveOutOpen: " + waveOutFault(r));
            return false;
        }
        std::memset(&v.header, 0, sizeof v.header);
        v.header.lpData = reinterpret_cast<LPSTR>(const_cast<unsigned char*>(v.pcm->data.data()));
        v.header.dwBufferLength = DWORD(v.pcm->data.size());
        r = waveOutPrepareHeader(v.out, &v.header, sizeof v.header);
        if (r != MMSYSERR_NOERROR) {
            warnOnce("waveOutPrepareHeader: " + waveOutFault(r));
            waveOutClose(v.out);
            v.out = nullptr;
            return false;
        }
        return true;
    }

    void close(Voice& v)
    {
        if (!v.out) return;
        waveOutReset(v.out);
        waveOutUnprepareHeader(v.out, &v.header, sizeof v.header);
        waveOutClose(v.out);
        v.out = nullptr;
    }

    std::shared_ptr<Mailbox> mailbox_;
    std::map<int, Voice> voices_;
};

using WaveOutBackend = ThreadedBackend<Mailbox, Worker>;

}  // namespace

Backend* systemBackend()
{
    // Made when the drill first asks for a player; its devices are opened when first played.
    static WaveOutBackend backend("sound device");
    return &backend;
}

}  // namespace sound
