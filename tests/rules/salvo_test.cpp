// tests/rules/salvo_test.cpp: the moves of a salvo over fleets laid out by hand: which aims are
// taken, which shots are passed, what settling each kind of shot leaves, and how a game ends.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "rules/game.h"
#include "rules/layout.h"
#include "rules/moves.h"

namespace {

using rules::Cell;
using rules::Enemy;
using rules::EventKind;
using rules::Mark;
using rules::Player;

// Each side's fleet alike: ship 1 along the top row from (0, 0), ship 2 along row 2 from (0, 2),
// ship 3 along row 2 from (6, 2), ship 4 upright from (7, 7), ship 5 along the bottom row from
// (0, 11). The battle is on, with the shots given already settled.
rules::Game Battle(std::vector<Cell> enemyShots = {}, std::vector<Cell> playerShots = {}) {
    rules::Layout layout;
    for (const rules::Side side : {Player, Enemy}) {
        layout.fleets[side] = {rules::Placement{{0, 0}, false}, rules::Placement{{0, 2}, false},
                               rules::Placement{{6, 2}, false}, rules::Placement{{7, 7}, true},
                               rules::Placement{{0, 11}, false}};
    }
    layout.shots[Enemy] = std::move(enemyShots);
    layout.shots[Player] = std::move(playerShots);
    return rules::GameFromLayout(layout);
}

bool SameCells(const rules::Game& a, const rules::Game& b) {
    for (const rules::Side side : {Player, Enemy}) {
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                if (a.At(side, {x, y}) != b.At(side, {x, y})) return false;
            }
        }
    }
    return true;
}

// The computer aims at the first untouched cell of the player's board, column by column.
std::optional<Cell> FirstUntouched(const rules::Game& game) {
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            if (game.At(Player, {x, y}).mark == Mark::Unknown) return Cell{x, y};
        }
    }
    return std::nullopt;
}

TEST(SalvoMoves, AimingTakesOnlyUntouchedCellsOfTheEnemyBoard) {
    // Water shot at (4, 4) in an earlier salvo, ship 3 aimed at (6, 2) in this one.
    rules::Game start = Battle({{4, 4}});
    ASSERT_FALSE(rules::AimShot(start, {6, 2}).Refused());
    rules::FillComputerSlots(start, FirstUntouched);
    struct Case {
        int column, row;
        bool taken;
    } cases[] = {{4, 4, false}, {6, 2, false}, {12, 0, false}, {0, -1, false}, {7, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", " << c.row);
        rules::Game game = start;
        const rules::Events events = rules::AimShot(game, Cell{c.column, c.row});
        ASSERT_EQ(events.size(), 1);
        if (!c.taken) {
            EXPECT_TRUE(events.Refused());
            EXPECT_EQ(game, start);
            continue;
        }
        EXPECT_EQ(events.front().kind, EventKind::Aimed);
        // Ship 4 lies there, unseen until now.
        EXPECT_EQ(game.At(Enemy, {7, 7}), (rules::CellView{Mark::Aimed, 4}));
        EXPECT_EQ(rules::OurShots(game), (std::vector<Cell>{{6, 2}, {7, 7}}));
        EXPECT_EQ(game.ShotsLeft(), 3);
    }
    // Outside the firing phase nothing is aimed.
    rules::Game placing = rules::NewGame(rules::Level::Standard);
    EXPECT_TRUE(rules::AimShot(placing, Cell{7, 7}).Refused());
}

TEST(SalvoMoves, ShotsOfSunkShipsArePassedOnBothSides) {
    rules::Game game = Battle();
    rules::ScuttleShip(game, Enemy, 1);   // its shot behind our first is never aimed
    rules::ScuttleShip(game, Player, 3);  // its shot is passed without waiting
    ASSERT_FALSE(rules::AimShot(game, {0, 5}).Refused());
    EXPECT_TRUE(rules::FillComputerSlots(game, FirstUntouched).empty());
    EXPECT_TRUE(rules::TheirShots(game).empty());

    ASSERT_FALSE(rules::AimShot(game, {1, 5}).Refused());
    // The computer's second ship aims, our third is passed, and the computer's third aims.
    const rules::Events computer = rules::FillComputerSlots(game, FirstUntouched);
    ASSERT_EQ(computer.size(), 2);
    EXPECT_EQ(computer.front().kind, EventKind::ComputerAimed);
    EXPECT_EQ(rules::TheirShots(game).size(), 2u);
    EXPECT_FALSE(rules::PlayerSlotPassed(game));

    ASSERT_FALSE(rules::AimShot(game, {2, 5}).Refused());
    rules::FillComputerSlots(game, FirstUntouched);
    ASSERT_FALSE(rules::AimShot(game, {3, 5}).Refused());
    const rules::Events last = rules::FillComputerSlots(game, FirstUntouched);
    EXPECT_EQ(last.size(), 2);
    EXPECT_EQ((last.end() - 1)->kind, EventKind::SalvoComplete);
    EXPECT_EQ(game.Phase(), rules::Resolving);
    EXPECT_EQ(rules::OurShots(game).size(), 4u);
    EXPECT_EQ(rules::TheirShots(game).size(), 4u);
    EXPECT_TRUE(rules::AimShot(game, {4, 5}).Refused());
}

TEST(SalvoMoves, AComputerAimThatIsNotAnUntouchedCellLeavesItsShotUnaimed) {
    const Cell wrong[] = {{-1, 0}, {0, 12}, {3, 3}};
    for (const Cell& cell : wrong) {
        rules::Game game = Battle({}, {{3, 3}});
        const rules::Game before = game;
        rules::FillComputerSlots(game, [&](const rules::Game&) { return cell; });
        EXPECT_TRUE(rules::TheirShots(game).empty()) << cell.x << ", " << cell.y;
        EXPECT_TRUE(SameCells(game, before)) << cell.x << ", " << cell.y;
    }
}

TEST(SalvoMoves, SettlingMarksMissesAndHitsAndSinksAShipOnlyAfterItsHitWasShown) {
    rules::Game game = Battle();
    // Ship 5 (two cells) lies at (0, 11) and (1, 11) of the enemy board.
    const Cell aims[] = {{0, 11}, {1, 11}, {5, 5}};
    ASSERT_FALSE(rules::AimWholeSalvo(game, aims).Refused());

    const rules::Events first = rules::SettleNextShot(game);
    EXPECT_EQ(first.front().kind, EventKind::Hit);
    EXPECT_EQ(first.front().shipId, 5);
    EXPECT_EQ(game.At(Enemy, {0, 11}), (rules::CellView{Mark::Hit, 5}));

    // The sinking is shown with its hit on the board, then the ship goes down.
    std::vector<std::pair<EventKind, rules::CellView>> shown;
    const rules::Events second = rules::SettleNextShot(game, [&](const rules::Events& events) {
        for (const rules::Event& event : events) {
            shown.emplace_back(event.kind, game.At(Enemy, {1, 11}));
        }
    });
    const std::vector<std::pair<EventKind, rules::CellView>> expected = {
        {EventKind::Sinking, {Mark::Hit, 5}}, {EventKind::Sunk, {Mark::Sunk, 5}}};
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.front().kind, EventKind::Sinking);
    EXPECT_EQ(game.At(Enemy, {0, 11}), (rules::CellView{Mark::Sunk, 5}));

    EXPECT_EQ(rules::SettleNextShot(game).front().kind, EventKind::Missed);
    EXPECT_EQ(game.At(Enemy, {5, 5}), (rules::CellView{Mark::Miss, 0}));
    EXPECT_TRUE(rules::SettleNextShot(game).empty());
    EXPECT_TRUE(rules::OurShots(game).empty());

    rules::ScuttleShip(game, Player, 2);
    EXPECT_EQ(rules::EndSalvo(game).front().kind, EventKind::SalvoEnded);
    EXPECT_EQ(game.ShotsLeft(), 4);
    EXPECT_EQ(game.SalvosResolved(), 1);
    EXPECT_EQ(game.Phase(), rules::Firing);
    // The next salvo is filled from its first shot.
    ASSERT_FALSE(rules::AimShot(game, {6, 6}).Refused());
    EXPECT_EQ(rules::OurShots(game), (std::vector<Cell>{{6, 6}}));
}

TEST(SalvoMoves, TheGameEndsWhenAFleetIsSunkAndBothAtOnceIsATie) {
    struct Case {
        bool playerSunk, enemySunk;
        std::optional<rules::GameOutcome> outcome;
    } cases[] = {{false, false, std::nullopt},
                 {false, true, rules::GameOutcome::Won},
                 {true, false, rules::GameOutcome::Lost},
                 {true, true, rules::GameOutcome::Tied}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerSunk << c.enemySunk);
        rules::Game game = Battle();
        for (std::int32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
            // One ship of each side stays afloat unless the whole fleet is meant to be sunk.
            if (c.playerSunk || shipId != 4) rules::ScuttleShip(game, Player, shipId);
            if (c.enemySunk || shipId != 2) rules::ScuttleShip(game, Enemy, shipId);
        }
        const rules::Events end = rules::DecideGame(game);
        if (c.outcome) {
            ASSERT_EQ(end.size(), 1);
            EXPECT_EQ(end.front().kind, EventKind::GameOver);
            EXPECT_EQ(end.front().outcome, *c.outcome);
        } else {
            EXPECT_TRUE(end.empty());
        }
        EXPECT_EQ(game.Phase(), c.outcome ? rules::GameOver : rules::Firing);
    }
}

}  // namespace
