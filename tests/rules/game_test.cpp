// tests/rules/game_test.cpp: a new game, the cell-code tests and the count of ships afloat.
#include "rules/game.h"

#include <gtest/gtest.h>

#include "rules/layout.h"
#include "rules/moves.h"

namespace {

// A new Expert game is checked on every cell of both boards against a default CellView, and on
// each ship k of both fleets: its length is ShipLengths[k], it lies horizontal, it is in its dock
// and it has no hits.
TEST(Game, ANewGameIsAnEmptyPlacementPhaseAtItsLevel) {
    const rules::Game game = rules::NewGame(rules::Level::Expert);
    EXPECT_EQ(game.GameLevel(), rules::Level::Expert);
    EXPECT_EQ(game.Phase(), rules::Placing);
    EXPECT_EQ(game.ShotsLeft(), 5);
    EXPECT_EQ(game.SalvosResolved(), 0);
    EXPECT_TRUE(rules::OurShots(game).empty());
    EXPECT_TRUE(rules::TheirShots(game).empty());
    for (const rules::Side side : {rules::Player, rules::Enemy}) {
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                // ASSERT rather than EXPECT, so a board that is wrong everywhere stops at its
                // first differing cell instead of failing once per cell.
                ASSERT_EQ(game.At(side, {x, y}), rules::CellView{});
            }
        }
        const rules::Fleet& fleet = game.FleetOf(side);
        for (int k = 0; k < rules::ShipsPerSide; ++k) {
            EXPECT_EQ(fleet[k].length, rules::ShipLengths[k]);
            EXPECT_FALSE(fleet[k].vertical);
            EXPECT_FALSE(fleet[k].OnBoard());
            EXPECT_EQ(fleet[k].hits, 0);
        }
    }
}

// Each stored code is run through all three predicates, and the code is streamed into each failure
// so the bad row is named.
TEST(Game, CellCodeTestsOverEveryStoredCode) {
    struct Case {
        std::int32_t code;
        bool untouched;
        bool hitOrSunk;
        bool hitAfloat;
    };
    // clang-format off
    const Case cases[] = {
        {0, true, false, false},   {5, true, false, false},   {10, false, false, false},
        {15, false, false, false}, {20, false, false, false}, {21, false, true, true},
        {25, false, true, true},   {31, false, true, false},  {35, false, true, false},
        // Never stored, but what a neighbour reading reports beyond an edge.
        {rules::OffBoard, false, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(rules::IsUntouched(c.code), c.untouched) << c.code;
        EXPECT_EQ(rules::IsHitOrSunk(c.code), c.hitOrSunk) << c.code;
        EXPECT_EQ(rules::IsHitShipAfloat(c.code), c.hitAfloat) << c.code;
    }
}

TEST(Game, ShipsAfloatCountsEachSideApart) {
    // A fresh game counts all five of the player's ships afloat.
    EXPECT_EQ(rules::ShipsAfloat(rules::NewGame(rules::Level::Standard), rules::Player), 5);
    // Both fleets along the rows, the player's ship 1 hit on all its cells but one.
    rules::Layout layout;
    for (const rules::Side side : {rules::Player, rules::Enemy}) {
        // Ship k lies along row 2k from column 0, so ships sit on every other row and can never
        // overlap.
        for (int k = 0; k < rules::ShipsPerSide; ++k) layout.fleets[side][k] = {{0, 2 * k}, false};
    }
    layout.shots[rules::Player] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    rules::Game game = rules::GameFromLayout(layout);
    // Scuttling ship 5 on each side takes each count from 5 to 4, while ship 1's four hits leave
    // it counted afloat; a partly hit ship is still afloat.
    rules::ScuttleShip(game, rules::Player, 5);
    rules::ScuttleShip(game, rules::Enemy, 5);
    EXPECT_EQ(rules::ShipsAfloat(game, rules::Player), 4);
    EXPECT_EQ(rules::ShipsAfloat(game, rules::Enemy), 4);
}

}  // namespace
