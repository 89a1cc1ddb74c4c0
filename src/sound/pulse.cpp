// SPDX-License-Identifier: GPL-3.0-or-later
// PulseAudio's client library, loaded from the system (as SDL does) the first
// time the drill makes a player: the program then starts without it, runs
// without it where it is missing, and needs no module of its own.
//
// All the talking to the server happens on a thread of its own that runs a
// PulseAudio main loop. The event thread only posts commands to it (the lock
// is held for a push) and wakes the loop (see Mailbox in pulse.h), so a server
// that accepts the connection and never answers cannot delay it: the sounds
// are then silent.
#include "sound/pulse.h"

#include "sound/backend.h"
#include "sound/commands.h"
#include "sound/elf.h"

#include <pulse/pulseaudio.h>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace sound::pulse {
namespace {

// ---------------------------------------------------------------- the library

#define VERMINAS_PULSE_FUNCTIONS(F)                                                                        \
    F(pa_mainloop_new) F(pa_mainloop_free) F(pa_mainloop_get_api) F(pa_mainloop_iterate)                   \
    F(pa_context_load_cookie_from_file) F(pa_context_new) F(pa_context_unref) F(pa_context_connect)        \
    F(pa_context_disconnect) F(pa_context_set_state_callback) F(pa_context_get_state) F(pa_context_errno)  \
    F(pa_strerror) F(pa_channel_map_init_auto) F(pa_stream_new) F(pa_stream_unref)                         \
    F(pa_stream_connect_playback) F(pa_stream_disconnect) F(pa_stream_set_state_callback)                  \
    F(pa_stream_set_write_callback) F(pa_stream_get_state) F(pa_stream_write) F(pa_stream_drain)           \
    F(pa_operation_unref)

// The functions used, resolved by name (the headers give their types only).
struct Api {
#define VERMINAS_PULSE_POINTER(f) decltype(&::f) f = nullptr;
    VERMINAS_PULSE_FUNCTIONS(VERMINAS_PULSE_POINTER)
#undef VERMINAS_PULSE_POINTER
};

// Where the dynamic loader looks for a library of the program's: the
// environment's folders, then the system's.
std::vector<std::string> loaderSearchPath()
{
    void* self = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size;
    if (!self || dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(self, RTLD_DI_SERINFO, info) != 0) return {};
    std::vector<std::string> folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i) folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

std::string load(const std::string& nameOrPath, Api& api)
{
    // The file the loader would take is checked, and then loaded by its path.
    // One the loader finds only through its cache (a folder outside its
    // search path) is loaded by name.
    std::string path = nameOrPath;
    if (nameOrPath.find('/') == std::string::npos)
        for (const std::string& folder : loaderSearchPath())
            if (::access((folder + '/' + nameOrPath).c_str(), F_OK) == 0) {
                path = folder + '/' + nameOrPath;
                break;
            }
    if (path.find('/') != std::string::npos) {
        const std::string fault = elf::libraryFileFault(path);
        if (!fault.empty()) return path + ": " + fault;
    }
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return why ? why : nameOrPath + ": cannot be loaded";
    }
    // Never unloaded once in use: the worker runs its code to the end of the run.
#define VERMINAS_PULSE_RESOLVE(f)                                          \
    api.f = reinterpret_cast<decltype(api.f)>(dlsym(library, #f));         \
    if (!api.f) {                                                          \
        dlclose(library);                                                  \
        return path + ": " + #f + " missing (not PulseAudio's library?)"; \
    }
    VERMINAS_PULSE_FUNCTIONS(VERMINAS_PULSE_RESOLVE)
#undef VERMINAS_PULSE_RESOLVE
    return {};
}

// ---------------------------------------------------------------- the server

// Without a server to talk to there is nothing to hear, and libpulse would
// make folders of its own while looking for one: the program writes nothing,
// so it does not ask. A server is named, or its socket is where a desktop
// login or a system-wide server puts it; the socket found is the one the
// worker names, since libpulse left to look for itself would make
// $XDG_RUNTIME_DIR/pulse (and a missing $XDG_RUNTIME_DIR) on the way.
// Empty: no server.
std::string serverAddress()
{
    const char* named = std::getenv("PULSE_SERVER");
    if (named && *named) return named;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string socket = runtime && *runtime ? std::string(runtime) + "/pulse/native" : std::string();
    if (!socket.empty() && ::access(socket.c_str(), F_OK) == 0) return "unix:" + socket;
    if (::access("/run/pulse/native", F_OK) == 0) return "unix:/run/pulse/native";
    return {};
}

// Whether libpulse will find a cookie of the user's where it looks without
// making one: $PULSE_COOKIE (made if missing, as the user asked), the
// configuration folder's pulse/cookie, or ~/.pulse-cookie.
bool userCookie()
{
    const char* named = std::getenv("PULSE_COOKIE");
    if (named && *named) return true;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::vector<std::string> files;
    if (config && *config) files.push_back(std::string(config) + "/pulse/cookie");
    else if (home) files.push_back(std::string(home) + "/.config/pulse/cookie");
    if (home) files.push_back(std::string(home) + "/.pulse-cookie");
    return std::any_of(files.begin(), files.end(), [](const std::string& f) { return ::access(f.c_str(), F_OK) == 0; });
}

// ---------------------------------------------------------------- the worker

pa_sample_format_t sampleFormat(Pcm::Encoding e)
{
    switch (e) {
    case Pcm::Encoding::Unsigned8: return PA_SAMPLE_U8;
    case Pcm::Encoding::Signed16: return PA_SAMPLE_S16LE;
    case Pcm::Encoding::Signed24: return PA_SAMPLE_S24LE;
    case Pcm::Encoding::Signed32: return PA_SAMPLE_S32LE;
    case Pcm::Encoding::Float32: return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

class Worker {
public:
    explicit Worker(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}
    void run();

private:
    // One player's sound, and its stream while it plays.
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        pa_stream* stream = nullptr;
        std::size_t written = 0;
        bool draining = false, over = false;  // over: drained or failed, to be let go
        bool wanted = false;                  // asked to play before the server was ready
    };

    void handle(const Command& c);
    void connect();
    bool ready() const { return context_ && pa_.pa_context_get_state(context_) == PA_CONTEXT_READY; }
    void start(Voice& v);
    void drop(Voice& v);
    void sweep();
    void sweepLeaving();
    void letGo();
    Voice* voiceOf(pa_stream* s);

    static void wokenUp(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*);
    static void contextChanged(pa_context* c, void* self);
    static void streamChanged(pa_stream* s, void* self);
    static void writable(pa_stream* s, std::size_t bytes, void* self);
    static void drained(pa_stream* s, int success, void* self);

    std::shared_ptr<Mailbox> mailbox_;
    Api pa_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool contextOver_ = false;
    std::map<int, Voice> voices_;
    std::vector<pa_stream*> leaving_;
};

void Worker::run()
{
    const std::string fault = load(Library, pa_);
    if (fault.empty() && !(loop_ = pa_.pa_mainloop_new())) warnOnce("no PulseAudio main loop");
    if (!fault.empty()) warnOnce(fault);
    const int wake = loop_ ? ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC) : -1;
    pa_mainloop_api* api = loop_ ? pa_.pa_mainloop_get_api(loop_) : nullptr;
    pa_io_event* posted = wake >= 0 ? api->io_new(api, wake, PA_IO_EVENT_INPUT, &Worker::wokenUp, nullptr) : nullptr;
    if (loop_ && !posted) warnOnce("no wake-up for the sound thread");
    if (posted) {
        {
            std::lock_guard lock(mailbox_->mutex);
            mailbox_->wakeFd = wake;
        }
        for (bool quit = false; !quit;) {
            const std::deque<Command> batch = mailbox_->take();
            if (mailbox_->afterTaking) mailbox_->afterTaking();
            for (const Command& c : batch) {
                if (c.kind == Command::Kind::Quit) quit = true;
                if (quit) break;
                handle(c);
            }
            sweep();
            if (quit) break;
            if (pa_.pa_mainloop_iterate(loop_, 1, nullptr) < 0) {
                warnOnce("the PulseAudio main loop failed");
                break;
            }
            sweep();
        }
    }
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->closed = true;
        mailbox_->wakeFd = -1;
        mailbox_->commands.clear();
    }
    if (loop_) {
        for (auto& [id, v] : voices_) drop(v);
        voices_.clear();
        letGo();
        if (context_) {
            pa_.pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_.pa_context_disconnect(context_);
            pa_.pa_context_unref(context_);
        }
        if (posted) api->io_free(posted);
        pa_.pa_mainloop_free(loop_);
    }
    if (wake >= 0) ::close(wake);
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->finished = true;
    mailbox_->ended.notify_all();
}

// The descriptor is emptied here, before the next take, never after it.
void Worker::wokenUp(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*)
{
    std::uint64_t count;
    while (::read(fd, &count, sizeof count) > 0) {}
}

void Worker::handle(const Command& c)
{
    if (c.kind == Command::Kind::Open) {
        voices_[c.player].pcm = c.pcm;
        if (!context_) connect();
        return;
    }
    const auto it = voices_.find(c.player);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    drop(v);
    v.wanted = false;
    switch (c.kind) {
    case Command::Kind::Play:
        if (ready()) start(v);
        else {
            v.wanted = true;  // played when the server is ready, if nothing stops it before
            if (!context_) connect();
        }
        break;
    case Command::Kind::Close: voices_.erase(it); break;
    default: break;
    }
}

void Worker::connect()
{
    // Each attempt after a failure starts afresh: the server may have been restarted.
    context_ = pa_.pa_context_new(pa_.pa_mainloop_get_api(loop_), "ヴェルミナス");
    if (!context_) return;
    pa_.pa_context_set_state_callback(context_, &Worker::contextChanged, this);
    // Finding no cookie, libpulse makes ~/.config/pulse/cookie: a new random
    // key that no running server knows, so of no use to a client that never
    // starts one. /dev/zero gives the all-zero cookie libpulse sends when it
    // has none, and cannot be written to; the server then knows the user by
    // the socket's credentials, as a desktop server does.
    if (!userCookie()) pa_.pa_context_load_cookie_from_file(context_, "/dev/zero");
    const std::string server = serverAddress();
    if (server.empty() || pa_.pa_context_connect(context_, server.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        contextOver_ = true;
}

void Worker::contextChanged(pa_context* c, void* self)
{
    auto& w = *static_cast<Worker*>(self);
    switch (w.pa_.pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        for (auto& [id, v] : w.voices_)
            if (v.wanted) {
                v.wanted = false;
                w.start(v);
            }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: w.contextOver_ = true; break;
    default: break;
    }
}

void Worker::start(Voice& v)
{
    const Pcm& pcm = *v.pcm;
    const pa_sample_spec spec{sampleFormat(pcm.encoding), std::uint32_t(pcm.rate), std::uint8_t(pcm.channels)};
    pa_channel_map map;
    if (!pa_.pa_channel_map_init_auto(&map, unsigned(pcm.channels), PA_CHANNEL_MAP_WAVEEX)) return;
    v.stream = pa_.pa_stream_new(context_, pcm.name.c_str(), &spec, &map);
    if (!v.stream) return;
    v.written = 0;
    pa_.pa_stream_set_state_callback(v.stream, &Worker::streamChanged, this);
    pa_.pa_stream_set_write_callback(v.stream, &Worker::writable, this);
    if (pa_.pa_stream_connect_playback(v.stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
        v.over = true;
}

Worker::Voice* Worker::voiceOf(pa_stream* s)
{
    for (auto& [id, v] : voices_)
        if (v.stream == s) return &v;
    return nullptr;
}

void Worker::streamChanged(pa_stream* s, void* self)
{
    auto& w = *static_cast<Worker*>(self);
    const pa_stream_state_t state = w.pa_.pa_stream_get_state(s);
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) return;
    if (Voice* v = w.voiceOf(s)) v->over = true;
}

// The server asks for more: as much of the rest as it asks for, and when all
// of it is written, a drain whose end lets the stream go.
void Worker::writable(pa_stream* s, std::size_t bytes, void* self)
{
    auto& w = *static_cast<Worker*>(self);
    Voice* v = w.voiceOf(s);
    if (!v || v->draining) return;
    const std::vector<unsigned char>& data = v->pcm->data;
    const std::size_t n = std::min(bytes, data.size() - v->written);
    if (n > 0 && w.pa_.pa_stream_write(s, data.data() + v->written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
        v->over = true;
        return;
    }
    v->written += n;
    if (v->written < data.size()) return;
    v->draining = true;
    if (pa_operation* o = w.pa_.pa_stream_drain(s, &Worker::drained, self)) w.pa_.pa_operation_unref(o);
}

void Worker::drained(pa_stream* s, int, void* self)
{
    if (Voice* v = static_cast<Worker*>(self)->voiceOf(s)) v->over = true;
}

void Worker::drop(Voice& v)
{
    if (v.stream) {
        pa_.pa_stream_set_state_callback(v.stream, nullptr, nullptr);
        pa_.pa_stream_set_write_callback(v.stream, nullptr, nullptr);
        // One the server is still making cannot be deleted yet, and once made
        // it would stay on the server, unfed, until the end of the run.
        if (pa_.pa_stream_get_state(v.stream) == PA_STREAM_CREATING) leaving_.push_back(v.stream);
        else {
            if (pa_.pa_stream_get_state(v.stream) == PA_STREAM_READY) pa_.pa_stream_disconnect(v.stream);
            pa_.pa_stream_unref(v.stream);
        }
    }
    v.stream = nullptr;
    v.written = 0;
    v.draining = v.over = false;
}

// Streams dropped while the server was making them: deleted once made.
void Worker::sweepLeaving()
{
    std::erase_if(leaving_, [&](pa_stream* s) {
        const pa_stream_state_t state = pa_.pa_stream_get_state(s);
        if (state == PA_STREAM_CREATING) return false;
        if (state == PA_STREAM_READY) pa_.pa_stream_disconnect(s);
        pa_.pa_stream_unref(s);
        return true;
    });
}

void Worker::letGo()
{
    for (pa_stream* s : leaving_) pa_.pa_stream_unref(s);
    leaving_.clear();
}

// What callbacks marked is let go here, outside them.
void Worker::sweep()
{
    for (auto& [id, v] : voices_)
        if (v.over) drop(v);
    sweepLeaving();
    if (!contextOver_) return;
    contextOver_ = false;
    warnOnce(std::string("the sound server: ") + pa_.pa_strerror(pa_.pa_context_errno(context_)));
    for (auto& [id, v] : voices_) {
        drop(v);
        v.wanted = false;
    }
    letGo();
    pa_.pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_.pa_context_disconnect(context_);
    pa_.pa_context_unref(context_);
    context_ = nullptr;
}

// ---------------------------------------------------------------- the event thread's side

using PulseBackend = ThreadedBackend<Mailbox, Worker>;

}  // namespace

void Mailbox::noWorker() { closed = finished = true; }

void Mailbox::post(Command command)
{
    std::lock_guard lock(mutex);
    if (closed) return;
    commands.push_back(std::move(command));
    // Every time: the worker may have taken the queue just now and be about
    // to wait. It adds one to a counter, which no run can fill.
    const std::uint64_t one = 1;
    if (wakeFd >= 0 && ::write(wakeFd, &one, sizeof one) < 0) warnOnce("the sound thread cannot be woken");
}

std::deque<Command> Mailbox::take()
{
    std::lock_guard lock(mutex);
    return std::exchange(commands, {});
}

void runWorker(std::shared_ptr<Mailbox> mailbox) { Worker(std::move(mailbox)).run(); }

std::string libraryFault(const std::string& nameOrPath)
{
    Api api;
    return load(nameOrPath, api);
}

}  // namespace sound::pulse

namespace sound {

Backend* systemBackend()
{
    static const bool server = !pulse::serverAddress().empty();
    if (!server) return nullptr;
    static pulse::PulseBackend backend("sound server");
    return &backend;
}

}  // namespace sound
