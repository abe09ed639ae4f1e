// tests/shell/commands_test.cpp: the command table, the mouse rows outside placement, the
// pump, and the ways the program ends.
#include <gtest/gtest.h>

#include <string>

#include "battle/message_pump.h"
#include "fleet/fleet.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "platform/quit_request.h"
#include "resources/resource_ids.h"
#include "rules/game.h"
#include "setup/controls.h"
#include "setup/layout_scale.h"
#include "setup/ship_placement.h"
#include "setup/status_line.h"
#include "shell/main_window.h"
#include "sound/sound_effects.h"
#include "tests/support/drawn_game.h"
#include "tests/support/game_on_test_host.h"
#include "windows/program_handles.h"

namespace {

using platform::Window;
using testing_support::TheGame;

// Looks through the main window's children for a button with this id and returns nullptr if there
// is none. Callers dereference the result directly, so the button must exist.
Window* Control(int id) {
    for (Window* child : windows::App.MainWindow->children) {
        if (child->id == id && child->windowClass->name == "BUTTON") return child;
    }
    return nullptr;
}

TEST(Commands, FileExitEndsTheProgramThroughItsOwnQuitRequest) {
    testing_support::GameOnTestHost game;
    bool stepAfterExitRan = false;
    // Choosing Exit ends the loop at the next fetch, so the second step is never reached. It is
    // queued only to show that nothing after the command runs.
    game.Then([&] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_EXIT); });
    game.Then([&] { stepAfterExitRan = true; });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_FALSE(stepAfterExitRan) << "the loop ended at the fetch after the command";
    EXPECT_EQ(game.host.QuitRequests(), 0);
}

TEST(Commands, TheCloseBoxEndsTheProgram) {
    testing_support::GameOnTestHost game;
    game.Then([&] { game.host.RequestClose(windows::App.MainWindow); });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.host.QuitRequests(), 0);
    // After the close request the main window has been destroyed as well as the loop ended.
    EXPECT_FALSE(platform::IsWindow(windows::App.MainWindow));
}

TEST(Commands, SoundOnAndOffSwitchTheFlagAndTheMarks) {
    testing_support::GameOnTestHost game;
    // Reads both check marks at once, ordered (on, off), so a single comparison shows that exactly
    // one of the two items is checked.
    auto marks = [] {
        return std::pair{
            platform::FindMenuItem(windows::App.MainMenu, resources::IDM_SOUND_ON)->checked,
            platform::FindMenuItem(windows::App.MainMenu, resources::IDM_SOUND_OFF)->checked};
    };
    // Turning sound off first and then on again covers both directions of the switch. Each step
    // sees the effects of the command posted in the step before it.
    game.Then([&] { game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_SOUND_OFF); });
    game.Then([&] {
        EXPECT_EQ(sound::SoundOn, 0);
        EXPECT_EQ(marks(), std::pair(false, true));
        game.host.ChooseMenu(windows::App.MainWindow, resources::IDM_SOUND_ON);
    });
    game.Then([&] {
        EXPECT_EQ(sound::SoundOn, 1);
        EXPECT_EQ(marks(), std::pair(true, false));
    });
    EXPECT_EQ(game.Run(), 0);
}

// A command value carries a notification code in its high word; only code 0 matches.
TEST(Commands, AValueWithANotificationCodeMatchesNothingAndOnlyRepaints) {
    testing_support::GameOnTestHost game;
    game.Then([&] {
        // A handled place-random command would bring this count down to 0, as the next test shows.
        // Seeing it stay at 3 proves the command was not carried out.
        setup::Status.ShipsToPlace = 3;
        // MakeLong puts 1 in the high word, so the value no longer equals the bare control id.
        // 12345 is an id that no command uses.
        platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND,
                              platform::MakeLong(setup::ID_PLACE_RANDOM, 1), 0);
        platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND, 12345, 0);
    });
    game.Then([&] {
        EXPECT_EQ(setup::Status.ShipsToPlace, 3);
        // Start is enabled only once the fleet is placed, so it stays disabled here.
        EXPECT_FALSE(Control(setup::ID_START)->enabled);
    });
    EXPECT_EQ(game.Run(), 0);
}

TEST(Commands, PlaceRandomLaysTheFleetOnTheBoardAndEnablesStart) {
    testing_support::GameOnTestHost game;
    game.Then([&] { game.host.ClickControl(windows::App.MainWindow, setup::ID_PLACE_RANDOM); });
    game.Then([&] {
        EXPECT_EQ(setup::Status.ShipsToPlace, 0);
        EXPECT_TRUE(Control(setup::ID_START)->enabled);
        EXPECT_EQ(std::string(setup::Status.StatusText),
                  "Select Ship To Reposition or Press Start To Begin...");
        // Counts the player's board cells whose view differs from an empty CellView. All 17 must
        // be filled, so every ship was placed and no two ships share a cell.
        int shipCells = 0;
        for (const auto& column : testing_support::MarksOf(TheGame(), rules::Player)) {
            for (const rules::CellView cell : column) shipCells += cell != rules::CellView{};
        }
        EXPECT_EQ(shipCells, 17);
    });
    EXPECT_EQ(game.Run(), 0);
}

// One row of the table: the menu command, the screen width and height it should set, and the scale
// it should give. The scale is the width over 1024, for example 640 / 1024 = 0.625 and 800 / 1024
// = 0.78125.
struct SizeCommand {
    int command, width, height;
    double factor;
};

class ScreenSizeCommand : public ::testing::TestWithParam<SizeCommand> {};

// The menu grays these items; a window that receives the command by other means carries it out.
TEST_P(ScreenSizeCommand, ChangesTheSettingMovesTheWindowAndStartsANewGame) {
    const SizeCommand& c = GetParam();
    testing_support::GameOnTestHost game;
    platform::Rect startButton;
    game.Then([&] {
        // The Start button's rectangle is saved before the change so it can be compared
        // afterwards. The phase is set to Firing so that finding Placing afterwards proves a new
        // game began.
        startButton = Control(setup::ID_START)->rect;
        TheGame() = testing_support::GameIn(rules::Firing);
        platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND,
                              static_cast<platform::WPARAM>(c.command), 0);
    });
    game.Then([&] {
        EXPECT_EQ(setup::Layout.ScreenWidth, c.width);
        EXPECT_EQ(setup::Layout.ScreenHeight, c.height);
        EXPECT_EQ(setup::Layout.ScaleX, c.factor);
        EXPECT_EQ(setup::Layout.ScaleY, c.factor);
        // The window is expected to be 8 pixels larger than the screen setting on each axis, for
        // example 640 + 8 = 648 wide.
        EXPECT_EQ(windows::App.MainWindow->rect.Width(), c.width + 8);
        EXPECT_EQ(windows::App.MainWindow->rect.Height(), c.height + 8);
        EXPECT_EQ(TheGame().Phase(), rules::Placing);
        EXPECT_EQ(Control(setup::ID_START)->rect, startButton) << "controls never move";
        EXPECT_TRUE(platform::FindMenuItem(windows::App.MainMenu, c.command)->checked);
    });
    EXPECT_EQ(game.Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeCommand,
                         ::testing::Values(SizeCommand{resources::IDM_SIZE_640, 640, 480, 0.625},
                                           SizeCommand{resources::IDM_SIZE_800, 800, 600, 0.78125},
                                           SizeCommand{resources::IDM_SIZE_1024, 1024, 768, 1.0}),
                         [](const ::testing::TestParamInfo<SizeCommand>& info) {
                             // Gives each case a test name such as "To800".
                             return "To" + std::to_string(info.param.width);
                         });

// Outside placement a right click or a double-click on a ship does nothing, but the double-click
// still takes its following release from the queue.
TEST(MouseOutsidePlacement, DoubleClicksAndRightClicksDoNothingButTheReleaseIsTaken) {
    // Each phase gets its own fresh game host, so nothing left over from one case can reach the
    // next.
    for (rules::GamePhase phase : {rules::Firing, rules::Resolving, rules::GameOver}) {
        testing_support::GameOnTestHost game;
        int x = 0;
        int y = 0;
        game.Then([&] {
            TheGame() = testing_support::GameIn(phase);
            const fleet::Ship& carrier = fleet::Ships[0];
            // The point lies 5 pixels inside the carrier's picture, so every click lands on the
            // ship.
            x = carrier.boatPicture.GetLeft() + 5;
            y = carrier.boatPicture.GetTop() + 5;
            game.host.RightClick(windows::App.MainWindow, x, y);
            game.host.Press(windows::App.MainWindow, x, y);
            game.host.Release(windows::App.MainWindow, x, y);
            // The double-click is posted straight to the queue, followed by one release. That
            // release is the message the handler is expected to take from the queue.
            platform::PostMessage(windows::App.MainWindow, platform::WM_LBUTTONDBLCLK, 0,
                                  platform::MakePointParam(x, y));
            game.host.Release(windows::App.MainWindow, x, y);
            // 9999 matches no command.
            platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND, 9999, 0);
        });
        game.Then([&] {
            // An orientation still at 0 means neither the right click nor the double-click turned
            // the ship. A phase left unchanged means they started nothing either.
            EXPECT_EQ(fleet::Ships[0].orientation, 0) << "phase " << phase;
            EXPECT_EQ(TheGame().Phase(), phase);
            platform::Message left;
            // PM_NOREMOVE only looks at the queue. Finding no WM_LBUTTONUP there shows the
            // double-click handler removed the release that followed it.
            EXPECT_FALSE(platform::PeekMessage(&left, windows::App.MainWindow,
                                               platform::WM_LBUTTONUP, platform::WM_LBUTTONUP,
                                               platform::PM_NOREMOVE));
        });
        EXPECT_EQ(game.Run(), 0);
    }
}

TEST(Pump, HandsOnWaitingMessagesAndPostsAQuitRequestAgain) {
    testing_support::GameOnTestHost game;
    game.Then([&] {
        // The count starts at 4 so that reaching 0 shows the place-random command was handled
        // inside the pump.
        setup::Status.ShipsToPlace = 4;
        platform::PostMessage(windows::App.MainWindow, platform::WM_COMMAND, setup::ID_PLACE_RANDOM,
                              0);
        platform::PostQuitMessage(0);
        // The pump returns false once it meets the quit request. The command posted ahead of that
        // request has been handled by then.
        EXPECT_FALSE(battle::PumpPendingMessages());
        EXPECT_EQ(setup::Status.ShipsToPlace, 0)
            << "the command before the quit request was handled";
        platform::Message quit;
        // The pump posts WM_QUIT again, so the main loop still finds it and ends. That is why Run
        // returns 0 afterwards.
        EXPECT_TRUE(platform::PeekMessage(&quit, nullptr, 0, 0, platform::PM_NOREMOVE));
        EXPECT_EQ(quit.message, platform::WM_QUIT);
    });
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(game.host.QuitRequests(), 0);
}

TEST(QuitRequest, ClosingAViewerIsNoRequestToEndTheProgram) {
    testing_support::GameOnTestHost game;
    game.Then([&] { game.host.ClickControl(windows::App.MainWindow, setup::ID_INSTRUCTIONS); });
    game.Then([&] {
        Window* viewer = nullptr;
        // The instructions viewer is found by its window title among the top-level windows. The
        // ASSERT stops the step if the viewer never opened.
        for (Window* top : platform::TopLevelWindows()) {
            if (top->text == "Tidewrack Instructions") viewer = top;
        }
        ASSERT_NE(viewer, nullptr);
        EXPECT_FALSE(platform::QuitRequestWaiting());
        game.host.RequestClose(viewer);
        EXPECT_FALSE(platform::QuitRequestWaiting()) << "closing a viewer ends nothing else";
        // The main window is closed last, so the quit request seen below can only have come from
        // it.
        game.host.RequestClose(windows::App.MainWindow);
        EXPECT_TRUE(platform::QuitRequestWaiting());
    });
    EXPECT_EQ(game.Run(), 0);
}

}  // namespace
