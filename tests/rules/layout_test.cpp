// tests/rules/layout_test.cpp: a game told by its layout and built again from it, a whole fleet
// laid from placements, and a ship scuttled where it lies.
#include "rules/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "rules/game.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace {

using rules::Enemy;
using rules::Mark;
using rules::Player;

// Scans the player's board column by column and returns the first cell still marked Unknown, or
// nullopt once every cell has been touched.
std::optional<rules::Cell> FirstUntouched(const rules::Game& game) {
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            if (game.At(Player, {x, y}).mark == Mark::Unknown) return rules::Cell{x, y};
        }
    }
    return std::nullopt;
}

// Both fleets laid out from the seed and as many salvos played through the moves: our shots at
// random untouched cells, the computer's at the first untouched cell.
rules::Game Played(std::uint32_t seed, int salvos) {
    // One Random drives both the player's layout and StartBattle, so a seed replays the whole
    // game, the enemy fleet included.
    rules::Game game = rules::NewGame(rules::Level::Expert);
    rules::Random random(seed);
    rules::PlaceFleetAtRandom(game, Player, random);
    rules::StartBattle(game, random);
    // The outer loop stops early once the phase leaves Firing, for example when DecideGame ends
    // the game before the salvo count is reached.
    for (int s = 0; s < salvos && game.Phase() == rules::Firing; ++s) {
        // Aiming repeats until the salvo is full and the phase moves on; a slot whose ship is sunk
        // is passed without a player aim.
        while (game.Phase() == rules::Firing) {
            if (!rules::PlayerSlotPassed(game)) {
                rules::Cell cell;
                // Redraws until the enemy cell is untouched; an aim at a touched cell is refused,
                // and the slot would stay open.
                do {
                    cell = {random.Below(rules::BoardSize), random.Below(rules::BoardSize)};
                } while (game.At(Enemy, cell).mark != Mark::Unknown);
                rules::AimShot(game, cell);
            }
            rules::FillComputerSlots(game, FirstUntouched);
        }
        // Each call settles one shot; an empty result means no shot is left to settle.
        while (!rules::SettleNextShot(game).empty()) {
        }
        rules::EndSalvo(game);
        // DecideGame after EndSalvo may set GameOver, which ends the outer loop.
        rules::DecideGame(game);
    }
    return game;
}

// Fleets are compared whole, then every cell of both sides; the ASSERT stops at the first
// differing cell and names its side and place.
void ExpectSameBoardsAndFleets(const rules::Game& a, const rules::Game& b) {
    for (const rules::Side side : {Player, Enemy}) {
        EXPECT_EQ(a.FleetOf(side), b.FleetOf(side)) << "side " << side;
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                ASSERT_EQ(a.At(side, {x, y}), b.At(side, {x, y}))
                    << "side " << side << " at " << x << ", " << y;
            }
        }
    }
}

TEST(Layout, AGameBuiltFromItsLayoutHasItsBoardsFleetsPhaseAndShots) {
    for (std::uint32_t seed : {1u, 77u, 1800000000u}) {
        // Zero salvos gives a battle just begun; 20 salvos may reach GameOver, so the round trip
        // is checked in each phase.
        for (int salvos : {0, 6, 20}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << salvos << " salvos");
            const rules::Game game = Played(seed, salvos);
            const rules::Game rebuilt = rules::GameFromLayout(rules::LayoutOf(game));
            ExpectSameBoardsAndFleets(rebuilt, game);
            EXPECT_EQ(rebuilt.Phase(), game.Phase());
            EXPECT_EQ(rebuilt.ShotsLeft(), game.ShotsLeft());
            EXPECT_EQ(rebuilt.GameLevel(), rules::Level::Expert);
        }
    }
}

TEST(Layout, AFleetInADockStaysInPlacingAndItsShotsArePassedOver) {
    rules::Layout layout = rules::LayoutOf(Played(5, 0));
    // Index 3 is ship 4, since ship ids run from 1; {-1, -1} leaves it in its dock, so the rebuilt
    // game stays in Placing and the added shot at (0, 0) is not applied.
    layout.fleets[Enemy][3].first = {-1, -1};
    layout.shots[Player].push_back({0, 0});
    const rules::Game game = rules::GameFromLayout(layout);
    EXPECT_EQ(game.Phase(), rules::Placing);
    EXPECT_FALSE(game.ShipOf(Enemy, 4).OnBoard());
    EXPECT_EQ(game.At(Player, {0, 0}).mark, Mark::Unknown);
}

TEST(Layout, AWholeFleetIsLaidAsToldAndAShipThatCannotLieStaysInItsDock) {
    rules::Game game = rules::NewGame(rules::Level::Standard);
    // Ship 3 would cross ship 1's cells at (2, 0).
    const rules::Placement fleet[rules::ShipsPerSide] = {
        {{0, 0}, false}, {{0, 2}, true}, {{2, 0}, true}, {{11, 11}, true}, {{5, 5}, false}};
    // Five events come back, one for each placement, the refused one among them.
    const rules::Events events = rules::PlaceFleet(game, Player, std::span(fleet));
    EXPECT_EQ(events.size(), 5);
    // Ship 1 (five cells) lies along row 0 from (0, 0); ship 2 stands upright from (0, 2).
    EXPECT_EQ(game.ShipOf(Player, 1), (rules::ShipState{5, false, 0, 0, 0}));
    EXPECT_EQ(game.ShipOf(Player, 2), (rules::ShipState{4, true, 0, 2, 0}));
    EXPECT_FALSE(game.ShipOf(Player, 3).OnBoard());
    // The refused ship still takes the orientation it was given.
    EXPECT_TRUE(game.ShipOf(Player, 3).vertical);
    // Laid upright at (11, 11), the three-cell ship is pulled back to fit: it starts at row 9 and
    // covers rows 9 to 11.
    EXPECT_EQ(game.ShipOf(Player, 4), (rules::ShipState{3, true, 11, 9, 0}));
    // Ship 5 lies across from (5, 5), so (6, 5) is its second cell.
    EXPECT_EQ(game.At(Player, {6, 5}).shipId, 5);
}

TEST(Layout, AScuttledShipSinksWhereItLiesAndNothingElseChanges) {
    const rules::Game played = Played(9, 6);
    for (std::int32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
        SCOPED_TRACE(testing::Message() << "ship " << shipId);
        // Each ship is scuttled on a fresh copy, so the sinkings do not add up.
        rules::Game game = played;
        const rules::Events events = rules::ScuttleShip(game, Enemy, shipId);
        EXPECT_EQ(events.front().kind, rules::EventKind::Sunk);
        EXPECT_TRUE(game.ShipOf(Enemy, shipId).IsSunk());
        int sunk = 0;
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                const rules::CellView before = played.At(Enemy, {x, y});
                const rules::CellView after = game.At(Enemy, {x, y});
                // Cells of the scuttled ship turn Sunk whatever mark they had, and every other
                // cell stays as it was.
                if (before.shipId == shipId) {
                    EXPECT_EQ(after, (rules::CellView{Mark::Sunk, shipId}));
                    ++sunk;
                } else {
                    EXPECT_EQ(after, before);
                }
            }
        }
        // Ship ids start at 1, and ShipLengths is indexed from 0.
        EXPECT_EQ(sunk, rules::ShipLengths[shipId - 1]);
        EXPECT_EQ(game.FleetOf(Player), played.FleetOf(Player));
    }
    rules::Game game = played;
    // Ids 0 and 6 fall outside 1 to ShipsPerSide; both are refused, and the game is left
    // unchanged.
    EXPECT_TRUE(rules::ScuttleShip(game, Enemy, 0).Refused());
    EXPECT_TRUE(rules::ScuttleShip(game, Enemy, 6).Refused());
    EXPECT_EQ(game, played);
}

}  // namespace
