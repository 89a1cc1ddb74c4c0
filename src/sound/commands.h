// What a threaded back end's players hand to its worker: the event thread only
// posts commands, so nothing the system's audio does can make it wait.
#pragma once

#include "sound/backend.h"

#include <memory>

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

}  // namespace sound
