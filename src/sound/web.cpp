// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's back end: Web Audio. Each player holds its sound as an
// AudioBuffer made when the drill loads (no context is needed for that, so
// nothing is heard and nothing waits), and plays it through a buffer source.
// Browsers start an audio context suspended until the page has had a user
// gesture: the page (web/start.js) makes the context at the pupil's first
// press anywhere, before the program sees that press, so it runs by the time
// the first ○ sounds; a sound started while it is still suspended is queued
// and plays when it resumes.
#include "sound/backend.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, verminas_audio_available, (), {
    return (typeof AudioBuffer === 'function' && (window.AudioContext || window.webkitAudioContext)) ? 1 : 0;
});

EM_JS(int, verminas_audio_load, (const unsigned char* data, int bytes, int encoding, int channels, int rate), {
    const audio = Module.verminasAudio || (Module.verminasAudio = {
        context: null, buffers: [], sources: [],
        ctx() {
            if (!this.context) {
                const Context = window.AudioContext || window.webkitAudioContext;
                this.context = Module.verminasAudioContext ? Module.verminasAudioContext() : new Context();
            }
            if (this.context.state === 'suspended') this.context.resume().catch(() => {});
            return this.context;
        },
    });
    const bytesPerSample = [1, 2, 3, 4, 4][encoding];
    const frames = Math.floor(bytes / (bytesPerSample * channels));
    if (frames <= 0) return -1;
    let buffer;
    try {
        buffer = new AudioBuffer({ length: frames, numberOfChannels: channels, sampleRate: rate });
    } catch (e) {
        return -1;
    }
    const view = new DataView(HEAPU8.buffer, data, bytes);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) {
            const at = (i * channels + c) * bytesPerSample;
            let v;
            switch (encoding) {
            case 0: v = (view.getUint8(at) - 128) / 128; break;
            case 1: v = view.getInt16(at, true) / 32768; break;
            case 2: v = ((view.getInt8(at + 2) << 16) | (view.getUint8(at + 1) << 8) | view.getUint8(at)) / 8388608; break;
            case 3: v = view.getInt32(at, true) / 2147483648; break;
            default: v = view.getFloat32(at, true); break;
            }
            out[i] = v;
        }
    }
    audio.buffers.push(buffer);
    audio.sources.push(null);
    return audio.buffers.length - 1;
});

EM_JS(void, verminas_audio_stop, (int id), {
    const audio = Module.verminasAudio;
    const source = audio.sources[id];
    audio.sources[id] = null;
    if (source) try { source.stop(); } catch (e) {}
});

EM_JS(void, verminas_audio_free, (int id), {
    Module.verminasAudio.buffers[id] = null;
});

EM_JS(void, verminas_audio_play, (int id), {
    const audio = Module.verminasAudio;
    try {
        const context = audio.ctx();
        const source = context.createBufferSource();
        source.buffer = audio.buffers[id];
        source.connect(context.destination);
        source.onended = () => { if (audio.sources[id] === source) audio.sources[id] = null; };
        audio.sources[id] = source;
        source.start();
        audio.played = (audio.played || 0) + 1;  // read by the browser tests
    } catch (e) {}
});
// clang-format on

namespace sound {

namespace {

class WebPlayer final : public Player {
public:
    explicit WebPlayer(int id) : id_(id) {}
    ~WebPlayer() override
    {
        verminas_audio_stop(id_);
        verminas_audio_free(id_);
    }
    void stop() override { verminas_audio_stop(id_); }
    void play() override
    {
        verminas_audio_stop(id_);
        verminas_audio_play(id_);
    }

private:
    int id_;
};

class WebAudio final : public Backend {
public:
    std::unique_ptr<Player> player(std::shared_ptr<const Pcm> pcm) override
    {
        if (!pcm) return std::make_unique<SilentPlayer>();
        const int id = verminas_audio_load(pcm->data.data(), static_cast<int>(pcm->data.size()),
                                           static_cast<int>(pcm->encoding), pcm->channels, pcm->rate);
        if (id < 0) return std::make_unique<SilentPlayer>();
        return std::make_unique<WebPlayer>(id);
    }
};

}  // namespace

Backend* systemBackend()
{
    static WebAudio audio;
    if (!verminas_audio_available()) {
        warnOnce("no Web Audio in this browser");
        return nullptr;
    }
    return &audio;
}

}  // namespace sound
