// battle/opponent.h: the other side of the game in the main window, chosen as each game begins:
// the computer, or a friend over the network. Each supplies the other side's salvo and learns
// what became of it; the salvo driver, its presentation on screen and the end are the same for
// both.
#pragma once

#include <optional>

#include "rules/events.h"
#include "rules/game.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace battle {

class Opponent {
  public:
    virtual ~Opponent() = default;

    // START: the battle begins with the other side's fleet laid out, or promised. False, with
    // nothing changed, when START cannot be taken now.
    virtual bool Start(rules::Game& game) = 0;
    // The player's slot was filled or passed: the other side's shots behind it, as far as it can
    // give them now.
    virtual rules::Events Answer(rules::Game& game) = 0;
    // The salvo in play can be settled now: it is complete and every outcome of it is known.
    virtual bool SalvoReady(const rules::Game& game) const = 0;
    // What the other side reported of our shot; nothing settles it by the rules against the
    // fleet the game holds.
    virtual std::optional<rules::Report> ReportOf(const rules::Shot& shot) const = 0;
    // The salvo was played out, and the game goes on.
    virtual void SalvoPlayed(rules::Game& game) = 0;
    // The generator Place Random lays the player's fleet out with; nothing when there is none
    // to be had just now.
    virtual rules::Random* FleetRandom() = 0;

    // The game played against this opponent has been left (a new game, or the friend gone): a
    // salvo still being played out for it stops where it is.
    void Dismiss() { dismissed_ = true; }
    bool Dismissed() const { return dismissed_; }

  private:
    bool dismissed_ = false;
};

}  // namespace battle
