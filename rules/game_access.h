// rules/game_access.h: the game's fields and the checks every move makes of its arguments, for the
// rules' own files alone. The folder offers every
// other header but this one, so a file elsewhere that includes it does not compile, and
// tools/check_layers.sh names any that reaches it by another path.
#pragma once

#include "rules/game.h"

namespace rules {

struct GameAccess {
    using Fields = Game::Fields;
    static Fields& Of(Game& game) { return game.fields_; }
    static const Fields& Of(const Game& game) { return game.fields_; }
};

inline GameAccess::Fields& Fields(Game& game) { return GameAccess::Of(game); }
inline const GameAccess::Fields& Fields(const Game& game) { return GameAccess::Of(game); }

constexpr bool OnBoard(Cell cell) {
    return cell.x >= 0 && cell.x < BoardSize && cell.y >= 0 && cell.y < BoardSize;
}
constexpr bool IsSide(Side side) { return side == Player || side == Enemy; }
constexpr bool IsShipId(std::int32_t shipId) { return shipId >= 1 && shipId <= ShipsPerSide; }

// Slot 2k of the salvo is our ship k's shot, 2k + 1 the enemy's ship k's.
constexpr int OurSlot(int fleetIndex) { return 2 * fleetIndex; }
constexpr int TheirSlot(int fleetIndex) { return 2 * fleetIndex + 1; }

}  // namespace rules
