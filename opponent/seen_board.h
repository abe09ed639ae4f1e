// opponent/seen_board.h: all the computer may know of the player's board: the outcome of each of
// its shots, and, once a ship has sunk, which ship it was and where it lay. Never where an unhit
// ship lies, nor which ship a hit belongs to. Both levels aim from this alone.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game.h"

namespace opponent {

// Taken from the game's views of the player's board, cell by cell, as the computer knows each
// cell: Water where nothing is known, AimedStage where a shot of this salvo waits, Miss,
// HitStage + 1 for every hit on a ship afloat, and SunkStage + shipId for a sunk ship.
class SeenBoard {
  public:
    explicit SeenBoard(const rules::Game& game);
    // A board in the game's cell codes given as it is, with the player's ship lengths and the
    // computer's ships afloat: for the tests and benchmarks that draw positions a game never
    // reaches.
    SeenBoard(const rules::Board& board,
              const std::array<std::int32_t, rules::ShipsPerSide>& lengths,
              int computerShipsAfloat);

    // The code of cell (x, y) as the computer knows it.
    std::int32_t At(int x, int y) const { return known_[x][y]; }

    // The player's ships, by shipId - 1.
    const std::array<std::int32_t, rules::ShipsPerSide>& Lengths() const { return lengths_; }
    // The computer's own ships afloat.
    int ComputerShipsAfloat() const { return computerShipsAfloat_; }

  private:
    rules::Board known_{};
    std::array<std::int32_t, rules::ShipsPerSide> lengths_{};
    int computerShipsAfloat_ = 0;
};

}  // namespace opponent
