// tests/setup/placement_moves.h: points on the player's board and in the docks, for driving ship
// placement with the mouse on the test host.
#pragma once

#include "fleet/board_cell.h"
#include "fleet/fleet.h"
#include "fleet/program_objects.h"
#include "platform/types.h"
#include "rules/game.h"
#include "tests/support/drawn_game.h"
#include "tests/support/game_on_test_host.h"

namespace placement_test {

// The middle of a cell of a board as the game lays it out now.
inline platform::Point CellCentre(rules::Side side, int column, int row) {
    return fleet::BoardOnScreen(side).CellCentre({column, row});
}

// A point a few pixels inside the ship's current picture.
inline platform::Point OnShip(int index) {
    const imaging::Picture& picture = *fleet::Ships[index].currentPicture;
    return {picture.GetLeft() + 3, picture.GetTop() + 3};
}

// Untouched cells where the ship lies, or water for 0.
inline int CellsHolding(rules::Side side, std::int32_t shipId) {
    int count = 0;
    for (const auto& column : testing_support::MarksOf(testing_support::TheGame(), side)) {
        for (const rules::CellView cell : column) {
            count += cell == rules::CellView{rules::Mark::Unknown, shipId};
        }
    }
    return count;
}

}  // namespace placement_test
