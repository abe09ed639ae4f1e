// battle/friend_opponent.h: a friend over the network as the other side. Its side of the game is
// a network::Match: our START and salvos go out through it, and the friend's salvo and reports
// come in through it. A message from the friend flows one way: the shell's reader hands it here,
// the match makes the rules' moves, and a salvo it completes is played out on screen as against
// the computer. The connection itself is the shell's, which sends what the match holds for the
// friend.
#pragma once

#include <memory>
#include <optional>

#include "battle/opponent.h"
#include "network/match.h"
#include "network/messages.h"
#include "network/nonce.h"
#include "platform/window.h"
#include "rules/game.h"
#include "rules/random.h"

namespace battle {

class FriendOpponent : public Opponent {
  public:
    // The secret bytes of our commitment, from the system's generator.
    explicit FriendOpponent(const network::Nonce& nonce) : match_(nonce) {}

    bool Start(rules::Game& game) override { return match_.Start(game); }
    rules::Events Answer(rules::Game& game) override { return match_.Aimed(game); }
    bool SalvoReady(const rules::Game& game) const override {
        return match_.Answered() && game.Phase() == rules::Resolving;
    }
    std::optional<rules::Report> ReportOf(const rules::Shot& shot) const override {
        return match_.ReportOf(shot);
    }
    void SalvoPlayed(rules::Game& game) override { match_.NextSalvo(game); }
    // The game's own generator replays from its seed, so two copies started in the same second
    // would lay out the same fleet: against a person each layout draws afresh from the system.
    rules::Random* FleetRandom() override;

    network::Match& Match() { return match_; }
    const network::Match& Match() const { return match_; }

  private:
    network::Match match_;
    rules::Random fleetRandom_;
};

// What a message from the friend did.
struct FriendMessage {
    network::Step step = network::Step::Nothing;
    // The game's end, when the salvo the message completed decided it.
    std::optional<rules::GameOutcome> end;
};

// A message from the friend taken into the game, and a salvo it makes ready played out on screen.
// The windows answer between the salvo's shots; the friend is held until the salvo is done, and a
// friend dismissed there (the player left) ends it where it is.
FriendMessage TakeFriendMessage(platform::Window* window, rules::Game& game,
                                std::shared_ptr<FriendOpponent> opponent,
                                const network::Message& message);

}  // namespace battle
