// rules/game.cpp: a new game, the count of ships afloat, and the views the game is read by.
#include "rules/game.h"

#include "game_access.h"

namespace rules {

Game NewGame(Level level) {
    Game game;
    Fields(game).level = level;
    for (Fleet& fleet : Fields(game).fleets) {
        for (int k = 0; k < ShipsPerSide; ++k) fleet[k].length = ShipLengths[k];
    }
    return game;
}

int ShipsAfloat(const Game& game, Side side) {
    int afloat = 0;
    for (const ShipState& ship : Fields(game).fleets[side]) {
        if (!ship.IsSunk()) ++afloat;
    }
    return afloat;
}

CellView Game::At(Side side, Cell cell) const {
    const std::int32_t code = fields_.boards[side][cell.x][cell.y];
    if (IsUntouched(code)) return {Mark::Unknown, code};
    if (code < Miss) return {Mark::Aimed, code - AimedStage};
    if (code == Miss) return {Mark::Miss, 0};
    if (code == HitUnknownShip) return {Mark::Hit, 0};
    if (IsHitShipAfloat(code)) return {Mark::Hit, code - HitStage};
    return {Mark::Sunk, code - SunkStage};
}

namespace {

// The shots of the salvo aimed at one board; each slot names the board it shoots at.
std::vector<Cell> ShotsAt(const Game& game, Side board) {
    std::vector<Cell> cells;
    for (const Shot& shot : Fields(game).salvo) {
        if (shot.side == board) cells.push_back(Cell{shot.x, shot.y});
    }
    return cells;
}

}  // namespace

std::vector<Cell> OurShots(const Game& game) { return ShotsAt(game, Enemy); }
std::vector<Cell> TheirShots(const Game& game) { return ShotsAt(game, Player); }

}  // namespace rules
