// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux back end: the desktop's sound server (PulseAudio, or PipeWire's
// server for PulseAudio's clients) through PulseAudio's client library, which
// is loaded from the system when the drill first makes a player.
#pragma once

#include "sound/commands.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sound::pulse {

inline constexpr char Library[] = "libpulse.so.0";

// Loads the client library, by name as the dynamic loader would find it or by
// a path, after checking that its file is whole, and resolves the functions
// the back end uses: an empty string, or why the library cannot be used.
std::string libraryFault(const std::string& nameOrPath);

// Between the event thread and the worker. Both hold it, so that the worker
// can outlive a shutdown that did not wait for it.
//
// Every post writes to an eventfd of the worker's own that its main loop
// watches, and only the worker's handler for that descriptor empties it, just
// before the worker takes the commands. So a command posted after a take
// always leaves the descriptor readable, however the loop is between its
// passes. (pa_mainloop_wakeup cannot promise that: the loop empties its own
// wake-up pipe when it prepares a pass, and a wake-up written between the
// take and that moment was lost, the worker then sleeping on a full queue.)
struct Mailbox {
    std::mutex mutex;
    std::deque<Command> commands;
    bool closed = false;    // the worker takes nothing more
    bool finished = false;  // and has let go of the library
    std::condition_variable ended;
    int wakeFd = -1;  // the worker's eventfd, while its loop runs
    // Called on the worker's thread each time it has taken the commands, before
    // its loop waits: a test posts there, at the worst moment. Empty in the program.
    std::function<void()> afterTaking;

    void noWorker();
    void post(Command command);
    std::deque<Command> take();
};

// The worker's life on the calling thread: loads the library, plays the
// commands until a Quit, and lets go of the server and the library.
void runWorker(std::shared_ptr<Mailbox> mailbox);

}  // namespace sound::pulse
