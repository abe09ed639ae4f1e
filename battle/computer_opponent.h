// battle/computer_opponent.h: the computer as the other side: its fleet laid out at random at
// START, and its shots aimed behind the player's as each of the player's slots is filled.
#pragma once

#include "battle/opponent.h"
#include "opponent/targeting.h"
#include "rules/random.h"

namespace battle {

class ComputerOpponent : public Opponent {
  public:
    // Both outlive the opponent: they are kept from game to game.
    ComputerOpponent(opponent::TargetingMemory& memory, rules::Random& random)
        : memory_(memory), random_(random) {}

    bool Start(rules::Game& game) override;
    rules::Events Answer(rules::Game& game) override;
    bool SalvoReady(const rules::Game& game) const override;
    std::optional<rules::Report> ReportOf(const rules::Shot&) const override { return {}; }
    void SalvoPlayed(rules::Game&) override {}
    rules::Random* FleetRandom() override { return &random_; }

  private:
    opponent::TargetingMemory& memory_;
    rules::Random& random_;
};

}  // namespace battle
