// fleet/ship_look.cpp: a ship's picture as the game has it.
#include "fleet/ship_look.h"

namespace fleet {

ShipLook LookOf(const rules::Game& game, rules::Side side, std::int32_t shipId) {
    const rules::ShipState& ship = game.ShipOf(side, shipId);
    ShipLook look{.sunk = ship.IsSunk(), .upright = ship.vertical, .shown = true};
    // Only the enemy's ships can be hidden; every other side keeps shown set to true in every
    // phase.
    if (side != rules::Enemy) return look;
    switch (game.Phase()) {
        case rules::Placing:
            return look;
        case rules::GameOver:
            // At the end, a ship that is neither sunk nor on the board in the game stays hidden.
            look.shown = ship.IsSunk() || ship.OnBoard();
            return look;
        default:
            look.shown = ship.IsSunk();
            return look;
    }
}

}  // namespace fleet
