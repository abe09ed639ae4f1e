// rules/layout.cpp: a game told by its layout, and back.
#include "rules/layout.h"

#include "game_access.h"

namespace rules {

// A ship still in its dock has column and row -1, so its placement names a first cell off the
// board, and GameFromLayout leaves that ship docked.
Layout LayoutOf(const Game& game) {
    Layout layout;
    layout.level = game.GameLevel();
    for (const Side side : {Player, Enemy}) {
        for (int k = 0; k < ShipsPerSide; ++k) {
            const ShipState& ship = game.FleetOf(side)[k];
            layout.fleets[side][k] = Placement{Cell{ship.column, ship.row}, ship.vertical};
        }
        for (int x = 0; x < BoardSize; ++x) {
            for (int y = 0; y < BoardSize; ++y) {
                // Untouched and aimed cells are left out, so only settled shots are told; a salvo
                // in play is not kept.
                const Mark mark = game.At(side, {x, y}).mark;
                if (mark != Mark::Unknown && mark != Mark::Aimed)
                    layout.shots[side].push_back({x, y});
            }
        }
    }
    return layout;
}

Game GameFromLayout(const Layout& layout) {
    Game game = NewGame(layout.level);
    for (const Side side : {Player, Enemy}) PlaceFleet(game, side, layout.fleets[side]);
    // If a ship of either fleet stays in its dock, the game stays in its placement phase and no
    // shot is applied.
    if (!FleetLaidOut(game, Player) || !FleetLaidOut(game, Enemy)) return game;
    Fields(game).phase = Firing;
    // Each shot is aimed into the salvo's first slot and settled by the very move that settles a
    // salvo.
    for (const Side side : {Player, Enemy}) {
        for (const Cell& cell : layout.shots[side]) {
            // A cell named twice is passed over the second time, because its code is no longer
            // untouched.
            if (!OnBoard(cell) || !IsUntouched(Fields(game).boards[side][cell.x][cell.y])) continue;
            Fields(game).boards[side][cell.x][cell.y] += AimedStage;
            // SettleNextShot empties slot 0 again, so every shot reuses it.
            Fields(game).salvo[0] = Shot{side, cell.x, cell.y};
            SettleNextShot(game);
        }
    }
    Fields(game).shotsLeft = ShipsAfloat(game, Player);
    DecideGame(game);
    return game;
}

}  // namespace rules
