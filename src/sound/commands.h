// SPDX-License-Identifier: GPL-3.0-or-later
// What a threaded back end's players hand to its worker: the event thread only
// posts commands, so nothing the system's audio does can make it wait.
#pragma once

#include "sound/backend.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace sound {

struct Command {
    enum class Kind { Open, Play, Stop, Close, Quit } kind;
    int player = 0;
    std::shared_ptr<const Pcm> pcm = nullptr;  // Open
};

// A player that posts its commands to the mailbox its worker reads.
template <class Mailbox>
class PostingPlayer final : public Player {
public:
    PostingPlayer(std::shared_ptr<Mailbox> mailbox, int id, std::shared_ptr<const Pcm> pcm)
        : mailbox_(std::move(mailbox)), id_(id)
    {
        mailbox_->post({Command::Kind::Open, id_, std::move(pcm)});
    }
    ~PostingPlayer() override { mailbox_->post({Command::Kind::Close, id_}); }
    void stop() override { mailbox_->post({Command::Kind::Stop, id_}); }
    void play() override { mailbox_->post({Command::Kind::Play, id_}); }

private:
    std::shared_ptr<Mailbox> mailbox_;
    int id_;
};

// What the end of the program gives a back end's worker to let go.
inline constexpr std::chrono::seconds ShutdownWait{2};

// A back end whose worker thread owns the system's audio. The worker runs
// detached; at the end of the program it is given a bounded time to let go
// (it never waits on the system itself, so it is quick), and a worker held
// by the system (a driver, a library read from a dead disk) is left behind
// rather than waited for.
//   Mailbox: post(Command), mutex, ended (a condition), finished, noWorker();
//            a post must wake the worker whatever it is doing, even between
//            its taking the commands and its waiting for more
//   Worker:  Worker(std::shared_ptr<Mailbox>), run()
template <class Mailbox, class Worker>
class ThreadedBackend final : public Backend {
public:
    // what: the system's audio as a warning names it.
    explicit ThreadedBackend(const char* what)
    {
        try {
            std::thread([mailbox = mailbox_] { Worker(mailbox).run(); }).detach();
        } catch (const std::system_error& e) {
            warnOnce(std::string("no thread for the ") + what + ": " + e.what());
            mailbox_->noWorker();
        }
    }
    ~ThreadedBackend() override
    {
        mailbox_->post({Command::Kind::Quit});
        std::unique_lock lock(mailbox_->mutex);
        mailbox_->ended.wait_for(lock, ShutdownWait, [&] { return mailbox_->finished; });
    }
    std::unique_ptr<Player> player(std::shared_ptr<const Pcm> pcm) override
    {
        return std::make_unique<PostingPlayer<Mailbox>>(mailbox_, ++lastId_, std::move(pcm));
    }

private:
    std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
    int lastId_ = 0;
};

}  // namespace sound
