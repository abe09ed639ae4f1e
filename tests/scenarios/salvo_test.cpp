// tests/scenarios/salvo_test.cpp: assembling a salvo by clicks on the test host: which clicks aim a
// shot, the shot count on the status line, and the slots of sunk ships.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fleet/program_objects.h"
#include "rules/game.h"
#include "setup/controls.h"
#include "setup/status_line.h"
#include "tests/scenarios/battle_scenario.h"
#include "windows/program_handles.h"

namespace {

using namespace scenario;

int AimedCells(rules::Side side) {
    return static_cast<int>(
        testing_support::CellsMarked(TheGame(), side, rules::Mark::Aimed).size());
}

TEST(Salvo, OnlyClicksOnUntouchedCellsInsideTheBoardAimAShot) {
    BattleGame game;
    game.StartBattle();
    struct Case {
        const char* where;
        int x, y;         // client pixels, from the enemy board's rectangle
        int column, row;  // the cell aimed, or -1 for a click that is ignored
    };
    std::vector<Case> cases;
    game.Then([&] {
        const imaging::Picture& board = fleet::Pictures.BoardPictures[rules::Enemy];
        const int l = board.GetLeft(), t = board.GetTop(), r = board.GetRight(),
                  b = board.GetBottom();
        const int midX = (l + r) / 2, midY = (t + b) / 2;
        cases = {
            {"right edge line", r, midY, -1, -1},
            {"bottom edge line", midX, b, -1, -1},
            {"left of the board", l - 1, midY, -1, -1},
            {"above the board", midX, t - 1, -1, -1},
            {"top-left corner", l, t, 0, 0},
            {"the same cell again", l + 2, t + 2, -1, -1},
            {"last pixel inside", r - 1, b - 1, 11, 11},
        };
    });
    // Each case clicks in one step and checks in the next, which then starts the next case.
    std::function<void(std::size_t)> runCase = [&](std::size_t i) {
        if (i == cases.size()) return;
        const Case c = cases[i];
        const int shotsBefore = TheGame().ShotsLeft();
        const std::size_t oursBefore = rules::OurShots(TheGame()).size();
        const std::size_t theirsBefore = rules::TheirShots(TheGame()).size();
        const int aimedBefore = AimedCells(rules::Enemy);
        const std::string statusBefore = setup::Status.StatusText;
        game.host.Click(windows::App.MainWindow, c.x, c.y);
        game.Then([=, &runCase] {
            SCOPED_TRACE(c.where);
            if (c.column < 0) {
                EXPECT_EQ(TheGame().ShotsLeft(), shotsBefore);
                EXPECT_EQ(rules::OurShots(TheGame()).size(), oursBefore);
                EXPECT_EQ(rules::TheirShots(TheGame()).size(), theirsBefore);
                EXPECT_EQ(AimedCells(rules::Enemy), aimedBefore);
                EXPECT_EQ(setup::Status.StatusText, statusBefore);
            } else {
                EXPECT_EQ(TheGame().ShotsLeft(), shotsBefore - 1);
                const std::vector<rules::Cell> ours = rules::OurShots(TheGame());
                ASSERT_EQ(ours.size(), oursBefore + 1);
                EXPECT_EQ(ours.back(), (rules::Cell{c.column, c.row}));
                EXPECT_EQ(TheGame().At(rules::Enemy, {c.column, c.row}).mark, rules::Mark::Aimed);
                // The computer's shot of the same fleet index follows at once.
                EXPECT_EQ(rules::TheirShots(TheGame()).size(), theirsBefore + 1);
            }
            runCase(i + 1);
        });
    };
    game.Then([&] { runCase(0); });
    EXPECT_EQ(game.Run(), 0);
}

TEST(Salvo, TheShotCountSaysShotForOneAndShotsForEveryOtherCount) {
    BattleGame game;
    game.StartBattle();
    // The fifth shot completes the salvo, whose resolution takes the status line at once.
    const char* const prompts[] = {
        "You Have 4 Shots Remaining...",
        "You Have 3 Shots Remaining...",
        "You Have 2 Shots Remaining...",
        "You Have 1 Shot Remaining...",
    };
    game.Then([] { EXPECT_STREQ(setup::Status.StatusText, "You Have 5 Shots Remaining..."); });
    for (int i = 0; i < 4; ++i) {
        game.Then([&, i] { ClickEnemyCell(game.host, i, 0); });
        game.Then([&, i] {
            EXPECT_STREQ(setup::Status.StatusText, prompts[i]);
            EXPECT_EQ(game.shown.back().text, prompts[i]);
        });
    }
    EXPECT_EQ(game.Run(), 0);
}

TEST(Salvo, TheSlotsOfSunkShipsStayEmpty) {
    BattleGame game;
    game.StartBattle();
    game.Then([&] {
        SinkInPlace(rules::Enemy, 3);
        for (int i = 0; i < 4; ++i) ClickEnemyCell(game.host, i, 0);
    });
    game.Then([&] {
        // The enemy ship 3 is sunk: its shot is passed, the player's count is untouched by it.
        EXPECT_EQ(TheGame().ShotsLeft(), 1);
        EXPECT_EQ(rules::OurShots(TheGame()).size(), 4u);
        EXPECT_EQ(rules::TheirShots(TheGame()).size(), 3u);
        // The player's ship 0 goes down before the salvo ends.
        SinkInPlace(rules::Player, 0);
        ClickEnemyCell(game.host, 4, 0);
    });
    game.Then([&] {
        // The new salvo opens past the sunk ship 0: it has no shot and the computer's shot behind
        // it is aimed at once; the player has four shots.
        EXPECT_EQ(TheGame().Phase(), rules::Firing);
        EXPECT_TRUE(rules::OurShots(TheGame()).empty());
        EXPECT_EQ(rules::TheirShots(TheGame()).size(), 1u);
        EXPECT_EQ(TheGame().ShotsLeft(), 4);
        EXPECT_STREQ(setup::Status.StatusText, "You Have 4 Shots Remaining...");
        ClickEnemyCell(game.host, 5, 0);
    });
    game.Then([&] {
        EXPECT_EQ(rules::OurShots(TheGame()), (std::vector<rules::Cell>{{5, 0}}));
        EXPECT_EQ(rules::TheirShots(TheGame()).size(), 2u);
    });
    EXPECT_EQ(game.Run(), 0);
}

TEST(Salvo, StartHidesTheEnemyFleetAndDisablesStartAndPlaceRandom) {
    BattleGame game;
    game.StartBattle();
    game.Then([&] {
        EXPECT_EQ(TheGame().Phase(), rules::Firing);
        EXPECT_STREQ(setup::Status.StatusText, "You Have 5 Shots Remaining...");
        for (int k = 0; k < rules::ShipsPerSide; ++k) EXPECT_EQ(ShipAt(rules::Enemy, k).visible, 0);
        int enemyShipCells = 0;
        for (const auto& column : testing_support::MarksOf(TheGame(), rules::Enemy)) {
            for (const rules::CellView cell : column) {
                enemyShipCells += cell.mark == rules::Mark::Unknown && cell.shipId != 0;
            }
        }
        EXPECT_EQ(enemyShipCells, 17);
        for (platform::Window* child : windows::App.MainWindow->children) {
            if (child->id == setup::ID_START || child->id == setup::ID_PLACE_RANDOM) {
                EXPECT_FALSE(child->enabled) << child->id;
            }
        }
        // A START command that arrives by other means in the middle of a battle changes nothing.
        const rules::Game before = TheGame();
        platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND, setup::ID_START, 0);
        game.Then([&, before] {
            EXPECT_EQ(TheGame(), before);
            EXPECT_EQ(TheGame().Phase(), rules::Firing);
        });
    });
    EXPECT_EQ(game.Run(), 0);
}

}  // namespace
