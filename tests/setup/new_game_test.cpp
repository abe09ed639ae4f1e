// tests/setup/new_game_test.cpp: the board layout at the three screen sizes, to the pixel, and
// the state a new game starts from.
#include "setup/new_game.h"

#include <gtest/gtest.h>

#include <string>

#include "fleet/fleet.h"
#include "fleet/program_objects.h"
#include "platform/repaint.h"
#include "platform/sound.h"
#include "resources/resource_ids.h"
#include "rules/game.h"
#include "setup/ship_placement.h"
#include "setup/status_line.h"
#include "shell/main_window.h"
#include "tests/setup/placement_moves.h"
#include "tests/support/game_on_test_host.h"
#include "windows/program_handles.h"

namespace placement_test {
namespace {

using platform::Rect;

Rect BoundsOf(const imaging::Picture& picture) {
    Rect r;
    picture.GetBounds(&r);
    return r;
}

// One expected layout: a screen size, both boards' rectangles, and the dock rectangle of the
// single ship index the row checks.
struct Layout {
    int width, height;
    Rect board0, board1;
    int ship;
    Rect dock;
};

class BoardLayout : public ::testing::TestWithParam<Layout> {};

// Builds a game on a test host with the row's screen size and, in the first step after start-up,
// compares the laid-out rectangles exactly; a docked ship's boat and sunk pictures must share one
// rectangle.
TEST_P(BoardLayout, PutsBoardsAndDocksToThePixelAtEachSize) {
    const Layout& l = GetParam();
    platform::ScreenFacts screen;
    screen.width = l.width;
    screen.height = l.height;
    testing_support::GameOnTestHost game(screen);
    game.Then([&] {
        EXPECT_EQ(BoundsOf(fleet::Pictures.BoardPictures[0]), l.board0);
        EXPECT_EQ(BoundsOf(fleet::Pictures.BoardPictures[1]), l.board1);
        EXPECT_EQ(BoundsOf(fleet::Ships[l.ship].boatPicture), l.dock);
        EXPECT_EQ(BoundsOf(fleet::Ships[l.ship].sunkPicture), l.dock);
        // Only board 0's bottom is compared, which covers both boards because every row gives them
        // the same top and bottom.
        for (const fleet::Ship& ship : fleet::Ships) {
            EXPECT_GT(ship.GetBottom(), fleet::Pictures.BoardPictures[0].GetBottom())
                << "every dock lies below the boards";
        }
    });
    EXPECT_EQ(game.Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardLayout,
    ::testing::Values(
        Layout{1024, 768, {17, 78, 498, 582}, {527, 78, 1007, 582}, 0, {32, 609, 232, 651}},
        Layout{1024, 768, {17, 78, 498, 582}, {527, 78, 1007, 582}, 1, {314, 615, 474, 657}},
        Layout{1024, 768, {17, 78, 498, 582}, {527, 78, 1007, 582}, 9, {560, 667, 640, 709}},
        Layout{800, 600, {14, 60, 389, 448}, {412, 60, 787, 448}, 0, {25, 469, 181, 501}},
        Layout{800, 600, {14, 60, 389, 448}, {412, 60, 787, 448}, 4, {296, 514, 358, 546}},
        Layout{640, 480, {11, 47, 311, 352}, {329, 47, 629, 352}, 5, {492, 369, 617, 394}}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        // Width alone would repeat, since 1024 appears with ships 0, 1 and 9, so the ship index is
        // joined in to keep each name unique, e.g. "Screen1024Ship9".
        return "Screen" + std::to_string(info.param.width) + "Ship" +
               std::to_string(info.param.ship);
    });

TEST(NewGame, StartsFromACleanState) {
    testing_support::GameOnTestHost game;
    // The game is first pushed into a changed state, so each check afterwards shows that the
    // new-game menu command reset it rather than that it was never touched.
    game.Then([&] {
        // Over, with a salvo still aimed, the enemy fleet sunk and a hit on the player's ship 4.
        testing_support::TheGame() = testing_support::GameIn(rules::GameOver);
        fleet::Ships[3].Rotate();
        fleet::Ships[7].SetVisible(0, nullptr);
        setup::Status.ShipsToPlace = 0;
        // Clearing the record makes Calls()[0] the first sound the new game plays.
        game.audio.ClearRecord();
        game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_NEW);
    });
    game.Then([&] {
        const rules::Game& state = testing_support::TheGame();
        EXPECT_EQ(state.Phase(), rules::Placing);
        EXPECT_EQ(state.ShotsLeft(), 5);
        EXPECT_EQ(setup::Status.ShipsToPlace, 5);
        // 288 is two boards of 144 cells, all untouched water, so no ship of either side is left
        // on a board.
        EXPECT_EQ(CellsHolding(rules::Player, 0) + CellsHolding(rules::Enemy, 0), 288);
        EXPECT_TRUE(rules::OurShots(state).empty());
        EXPECT_TRUE(rules::TheirShots(state).empty());
        // Both fleets' rule state returns to no hits, horizontal and off the board.
        for (const rules::Side side : {rules::Player, rules::Enemy}) {
            for (const rules::ShipState& ship : state.FleetOf(side)) {
                EXPECT_EQ(ship.hits, 0);
                EXPECT_FALSE(ship.vertical);
                EXPECT_FALSE(ship.OnBoard());
            }
        }
        // The ship pictures are reset too, undoing the Rotate and SetVisible above: horizontal,
        // shown, and showing the boat picture.
        for (const fleet::Ship& ship : fleet::Ships) {
            EXPECT_EQ(ship.orientation, fleet::OrientationHorizontal);
            EXPECT_EQ(ship.visible, 1);
            EXPECT_EQ(ship.currentPicture, &ship.boatPicture);
        }
        EXPECT_EQ(std::string(setup::Status.StatusText),
                  "You Have 5 More Ships, Select Ship To Place...");
        // ASSERT stops the step here so an empty record is never indexed below.
        ASSERT_FALSE(game.audio.Calls().empty());
        EXPECT_EQ(game.audio.Calls()[0].file, "siren.wav");
        EXPECT_EQ(game.audio.Calls()[0].flags, platform::SND_ASYNC | platform::SND_NOSTOP);
    });
    EXPECT_EQ(game.Run(), 0);
}

}  // namespace
}  // namespace placement_test
