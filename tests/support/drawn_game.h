// tests/support/drawn_game.h: a game's boards read back as whole grids of marks, for tests that
// compare a board before and after a move or look for the cells of one mark, and games brought to
// a phase by moves.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "rules/game.h"
#include "rules/layout.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace testing_support {

using Marks = std::array<std::array<rules::CellView, rules::BoardSize>, rules::BoardSize>;

// Indexed [x][y], as the cells are.
inline Marks MarksOf(const rules::Game& game, rules::Side side) {
    Marks marks{};
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) marks[x][y] = game.At(side, {x, y});
    }
    return marks;
}

inline std::array<Marks, 2> BoardsOf(const rules::Game& game) {
    return {MarksOf(game, rules::Player), MarksOf(game, rules::Enemy)};
}

// Column by column, top to bottom.
inline std::vector<rules::Cell> CellsMarked(const rules::Game& game, rules::Side side,
                                            rules::Mark mark) {
    std::vector<rules::Cell> cells;
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            if (game.At(side, {x, y}).mark == mark) cells.push_back({x, y});
        }
    }
    return cells;
}

// A cell as a game against the computer can leave it: a ship named wherever one is hit or sunk, no
// hit on an unknown ship.
inline bool IsListed(rules::CellView cell) {
    const bool ship = cell.shipId >= 1 && cell.shipId <= rules::ShipsPerSide;
    switch (cell.mark) {
        case rules::Mark::Unknown:
        case rules::Mark::Aimed:
            return ship || cell.shipId == 0;
        case rules::Mark::Miss:
            return cell.shipId == 0;
        case rules::Mark::Hit:
        case rules::Mark::Sunk:
            return ship;
    }
    return false;
}

// Every cell of both boards listed; the first that is not fails the test where it is checked.
inline void ExpectOnlyListedCells(const rules::Game& game, bool noneAimed = false) {
    for (const rules::Side side : {rules::Player, rules::Enemy}) {
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                const rules::CellView cell = game.At(side, {x, y});
                ASSERT_TRUE(IsListed(cell)) << int(cell.mark) << " " << cell.shipId;
                if (noneAimed) {
                    ASSERT_NE(cell.mark, rules::Mark::Aimed);
                }
            }
        }
    }
}

// A game in the phase asked for, reached by moves: the player's fleet laid out at random from the
// seed; from Firing on, the battle started; in Resolving, a hit on the player's ship 4 settled and
// a whole salvo of ours aimed along the top row; in GameOver, that salvo still waiting and the
// enemy fleet scuttled.
inline rules::Game GameIn(rules::GamePhase phase, std::uint32_t seed = 1) {
    rules::Game game = rules::NewGame(rules::Level::Standard);
    rules::Random random(seed);
    rules::PlaceFleetAtRandom(game, rules::Player, random);
    if (phase == rules::Placing) return game;
    rules::StartBattle(game, random);
    if (phase == rules::Firing) return game;
    rules::Layout layout = rules::LayoutOf(game);
    const rules::ShipState& hit = game.ShipOf(rules::Player, 4);
    layout.shots[rules::Player].push_back({hit.column, hit.row});
    game = rules::GameFromLayout(layout);
    const rules::Cell salvo[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    rules::AimWholeSalvo(game, salvo);
    if (phase == rules::Resolving) return game;
    for (std::int32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
        rules::ScuttleShip(game, rules::Enemy, shipId);
    }
    rules::DecideGame(game);
    return game;
}

}  // namespace testing_support
