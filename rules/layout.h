// rules/layout.h: a game against the computer told as where each side's ships lie and which cells
// of each board were shot at, and the game such a telling stands for.
#pragma once

#include <array>
#include <vector>

#include "rules/game.h"
#include "rules/moves.h"

namespace rules {

struct Layout {
    Level level = Level::Standard;
    // By side, then shipId - 1; a ship whose first cell is off the board lies in its dock.
    std::array<std::array<Placement, ShipsPerSide>, 2> fleets{};
    // By side: the cells of that board shot at in salvos settled.
    std::array<std::vector<Cell>, 2> shots{};
};

// The ships where they lie and every cell shot at (missed, hit or sunk), column by column; the
// salvo in play and the count of salvos are not part of it.
Layout LayoutOf(const Game& game);

// Both fleets laid as told; once both lie whole on their boards, the battle is on and each shot
// is settled in turn as a salvo settles it, sinking a ship with its last cell. The game then
// stands at the start of a salvo, or over if a fleet is sunk. Shots off the board or at a cell
// already shot at are passed over.
Game GameFromLayout(const Layout& layout);

}  // namespace rules
