// fleet/ship_look.h: which of a ship's pictures the screen shows, as the game has the ship: afloat
// or sunk, across or upright, shown or hidden. Decided here alone; when the change is shown (the
// enemy fleet hidden ship by ship at START, a wreck after its sinking, a lost game's survivors
// after the record) stays with whoever shows it.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace fleet {

struct ShipLook {
    bool sunk = false;
    bool upright = false;
    bool shown = true;
    friend bool operator==(const ShipLook&, const ShipLook&) = default;
};

// The player's ships always show. The enemy's show in their dock while the fleets are laid out,
// then only once sunk, and at the game's end wherever the game knows them to lie: a lost game
// shows the survivors, and a friend's fleet never revealed stays hidden.
ShipLook LookOf(const rules::Game& game, rules::Side side, std::int32_t shipId);

}  // namespace fleet
