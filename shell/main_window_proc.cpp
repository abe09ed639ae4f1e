// shell/main_window_proc.cpp: MainWndProc. It only dispatches: each message to a small handler,
// mouse clicks to placement or to the salvo by the phase of play, commands through one table.
#include <cstdint>

#include "battle/game_over.h"
#include "battle/salvo.h"
#include "fleet/board_cell.h"
#include "opponent/fleet_memory.h"
#include "opponent/seen_board.h"
#include "platform/menus.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/repaint.h"
#include "platform/screen.h"
#include "resources/resource_ids.h"
#include "rules/game.h"
#include "setup/asset_loading.h"
#include "setup/controls.h"
#include "setup/layout_scale.h"
#include "setup/new_game.h"
#include "setup/ship_placement.h"
#include "shell/board_painting.h"
#include "shell/command_line.h"
#include "shell/fleet_memory_file.h"
#include "shell/keyboard_play.h"
#include "shell/main_window.h"
#include "shell/network_play.h"
#include "shell/play_record.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "sound/sound_effects.h"
#include "windows/instructions_viewer.h"
#include "windows/picture_popup.h"
#include "windows/program_handles.h"

namespace shell {

using namespace platform;

namespace {

// Runs during CreateWindowEx in InitInstance, so the scale is set before CreateControls sizes the
// controls with it.
void OnCreate() {
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    // The factor is 1/1024, so ScaleX is the width over 1024: 800 gives 0.78125.
    setup::Layout.ScaleX = setup::Layout.ScreenWidth * 0.0009765625;
    // Caption and menu heights are taken off both the screen height and the 768 design height: at
    // 600 high with 40 of caption and menu, ScaleY is 560/728, about 0.769.
    setup::Layout.ScaleY =
        static_cast<double>(setup::Layout.ScreenHeight - captionHeight - menuHeight) /
        static_cast<double>(768 - captionHeight - menuHeight);
    // The random source and the remembered fleets are ready before InitInstance starts the first
    // game, whose computer opponent is built with them.
    TheSession.random.Seed(ProgramSeed());
    TheSession.memory.fleets = ReadFleetMemoryFile();
}

void OnDestroy(Window* window) {
    // The network game is left first, so the friend still gets our fleet and farewell over the
    // open link.
    LeaveNetworkGame(window);
    if (windows::App.MainMenu != nullptr) DestroyMenu(windows::App.MainMenu);
    windows::App.MainMenu =
        nullptr;  // File > Exit sends this without destroying the window: no second release
    // The quit request ends the main loop.
    PostQuitMessage(0);
}

void SwitchSound(Window* window, std::uint8_t on) {
    sound::SoundOn = on;
    // Both items are set, so exactly one of them shows a check.
    CheckMenuItem(windows::App.MainMenu, resources::IDM_SOUND_ON, on ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(windows::App.MainMenu, resources::IDM_SOUND_OFF, on ? MF_UNCHECKED : MF_CHECKED);
    SaveSoundSwitch(on);
    PaintBoard(window);
}

// The menu grays these items, so they arrive only when the window receives them by other means.
void ChangeScreenSize(Window* window, int checkedItem, int width, int height, double factor) {
    // Only the chosen size is checked; the other two are unchecked.
    for (int item : {resources::IDM_SIZE_640, resources::IDM_SIZE_800, resources::IDM_SIZE_1024}) {
        CheckMenuItem(windows::App.MainMenu, item, item == checkedItem ? MF_CHECKED : MF_UNCHECKED);
    }
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    // A network game is left because the window gets a new size and a new game.
    LeaveNetworkGame(window);
    setup::Layout.ScreenWidth = width;
    setup::Layout.ScreenHeight = height;
    setup::Layout.ScaleX = factor;
    setup::Layout.ScaleY =
        factor;  // the plain ratio here, not the caption-corrected one of creation
    // The pictures are reloaded at the new scale before the window is resized and the new game is
    // drawn.
    setup::LoadAssets();
    SetWindowPos(window, HWND_TOP, -frameX, -frameY, width + 2 * frameX, height + 2 * frameY,
                 SWP_FRAMECHANGED);
    StartNewGame(window);
    PaintBoard(window);
}

// Taken up by the next new game; the game in progress keeps its level.
void ChooseOpponent(Window* window, rules::Level level) {
    TheSession.chosenLevel = level;
    CheckOpponentItems();
    SaveOpponentLevel(level);
    PaintBoard(window);
}

// Commands match on the whole value: a notification code in the high word matches nothing.
void OnCommand(Window* window, WPARAM command) {
    switch (command) {
        case setup::ID_START:
            // While hosting with no friend yet, Start is refused and the status line says why.
            if (FriendAwaited(window)) return;
            // A ship still carried goes back before the battle, so the fleet starts as laid out.
            setup::PutBackCarriedShip(window);
            battle::StartBattle(window, TheSession.game, *TheSession.opponent);
            // The cursor is reset only when the battle has really begun.
            if (TheSession.game.Phase() == rules::Firing) ResetAimCursor(window);
            // In a network game, this sends what starting the battle produced for the friend.
            SendToFriend(window);
            return;
        case setup::ID_PLACE_RANDOM:
            if (rules::Random* random = TheSession.opponent->FleetRandom()) {
                setup::PlaceFleetRandomly(window, TheSession.game, *random);
            } else {
                // Only a network game draws its layouts from the system, which may fail.
                MessageBox(window,
                           "This computer cannot give random bytes just now: lay out your fleet "
                           "by hand.",
                           "Network Game", MB_OK);
            }
            // The board is repainted after a message box as well as after random placement.
            PaintBoard(window);
            return;
        case setup::ID_ABOUT:
            windows::ShowPicturePopup(windows::App.AppInstance, window, resources::IDB_ABOUT, 0);
            PaintBoard(window);
            return;
        case setup::ID_INSTRUCTIONS:
            windows::OpenInstructionsViewer(window, windows::App.AppInstance);
            PaintBoard(window);
            return;
        case resources::IDM_EXIT:
            // The window is not destroyed first: the quit request ends the main loop.
            SendMessage(window, WM_DESTROY, 0, 0);
            // Repainting happens even after the quit request has been posted.
            PaintBoard(window);
            return;
        case resources::IDM_SOUND_ON:
            SwitchSound(window, 1);
            return;
        case resources::IDM_SOUND_OFF:
            SwitchSound(window, 0);
            return;
        case resources::IDM_SIZE_640:
            // Each factor is the width over 1024: 640 gives 0.625.
            ChangeScreenSize(window, resources::IDM_SIZE_640, 640, 480, 0.625);
            return;
        case resources::IDM_SIZE_800:
            ChangeScreenSize(window, resources::IDM_SIZE_800, 800, 600, 0.78125);
            return;
        case resources::IDM_SIZE_1024:
            ChangeScreenSize(window, resources::IDM_SIZE_1024, 1024, 768, 1.0);
            return;
        case resources::IDM_NEW:
            // When the player declines to leave a network game, nothing changes.
            if (!AgreesToLeaveNetworkGame(window)) return;
            LeaveNetworkGame(window);
            StartNewGame(window);
            PaintBoard(window);
            return;
        case resources::IDM_HOST_NETWORK:
            AskToHost(window);
            return;
        case resources::IDM_JOIN_NETWORK:
            AskToJoin(window);
            return;
        case resources::IDM_STATISTICS:
            // Both the games against the computer and the network games are shown in one box.
            MessageBox(window, DescribePlayRecord(ReadPlayRecord(), ReadNetworkRecord()),
                       "Statistics", MB_OK);
            PaintBoard(window);
            return;
        case resources::IDM_OPPONENT_STANDARD:
            ChooseOpponent(window, rules::Level::Standard);
            return;
        case resources::IDM_OPPONENT_EXPERT:
            ChooseOpponent(window, rules::Level::Expert);
            return;
        default:
            // Any other command only repaints the board.
            PaintBoard(window);
            return;
    }
}

// The x is the low word of the position and the y the high word: 0x00C80064 gives x 100 and y 200.
int MouseX(LPARAM position) { return LowWord(static_cast<std::uint64_t>(position)); }
int MouseY(LPARAM position) { return HighWord(static_cast<std::uint64_t>(position)); }

void OnLeftButtonUp(Window* window, int x, int y) {
    rules::Game& game = TheSession.game;
    if (game.Phase() == rules::Placing) {
        // A carried ship goes back before the click selects or places another.
        setup::PutBackCarriedShip(window);
        setup::SelectAndPlaceShip(window, game, x, y);
        setup::EnableStartIfFleetPlaced(window, game);
    } else if (game.Phase() == rules::Firing) {
        // A click off the enemy board gives no cell and is ignored.
        const auto cell = fleet::BoardOnScreen(rules::Enemy).CellAt(x, y);
        if (!cell) return;
        // The cursor follows the click, so arrow keys go on from the cell just fired at.
        MoveAimCursorTo(window, *cell);
        FireAt(window, *cell);
    }
}

void OnRightButtonUp(Window* window, int x, int y) {
    // Right clicks do something only while placing.
    if (TheSession.game.Phase() != rules::Placing) return;
    setup::PutBackCarriedShip(window);
    setup::RotateAndPlaceShip(window, TheSession.game, x, y);
    setup::EnableStartIfFleetPlaced(window, TheSession.game);
}

// The release that follows a double-click is taken here, in every phase, and dropped. A quit
// request met while waiting for it is posted again: the main loop must still see it.
void OnLeftButtonDoubleClick(Window* window, int x, int y) {
    Message release;
    if (!GetMessage(&release, window, WM_LBUTTONUP, WM_LBUTTONUP)) {
        PostMessage(release.window, release.message, release.wParam, release.lParam);
        return;
    }
    // A double-click does what a right click does: it rotates and places the ship.
    OnRightButtonUp(window, x, y);
}

}  // namespace

void FireAt(Window* window, rules::Cell cell) {
    if (const auto end =
            battle::AimPlayerShotAt(window, TheSession.game, TheSession.opponent, cell)) {
        EndGame(window, *end);
    }
    // This runs whether or not the game ended, so the friend gets the shot either way.
    SendToFriend(window);
}

void EndGame(Window* window, rules::GameOutcome outcome) {
    const rules::Game& game = TheSession.game;
    // The record gets the level and the salvo count the game itself kept, not the level chosen for
    // the next game.
    AddGameToRecord(game.GameLevel(), outcome, game.SalvosResolved());
    // Whatever the level, the game showed the computer how the player lays out a fleet.
    opponent::RememberFleet(opponent::SeenBoard(game), TheSession.memory.fleets);
    // The remembered fleets are kept after each finished game, not only at exit.
    KeepFleetMemory(TheSession.memory.fleets);
    ShowGameEnd(window, game, outcome);
}

void ShowGameEnd(Window* window, const rules::Game& game, rules::GameOutcome outcome) {
    ResetAimCursor(window);  // nothing is left to aim at
    battle::ShowGameOver(window, game, outcome);
    LetBackgroundGo();
    battle::AnnounceGameOver(window, outcome);
}

LRESULT MainWndProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Only the commands, the mouse, the keys, the socket and the timers lead into play.
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        // These three messages return 0 without default handling, and the board is drawn only in
        // WM_PAINT.
        case WM_SIZE:
            return 0;
        case WM_WINDOWPOSCHANGING:
            return 0;
        case WM_ERASEBKGND:
            return 0;
        case WM_PAINT:
            PaintBoard(window);
            return 0;
        case WM_COMMAND:
            OnCommand(window, wParam);
            return 0;
        case WM_LBUTTONUP:
            OnLeftButtonUp(window, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLeftButtonDoubleClick(window, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_RBUTTONUP:
            OnRightButtonUp(window, MouseX(lParam), MouseY(lParam));
            return 0;
        case WM_KEYDOWN:
            OnGameKey(window, wParam);
            return 0;
        case WM_SOCKET:
            OnNetworkSocket(window, wParam, lParam);
            return 0;
        case WM_TIMER:
            // Only the two friend timers are handled here; any other timer goes to the default
            // handling.
            if (wParam == FriendSilenceTimer) {
                OnFriendSilence(window);
                return 0;
            }
            if (wParam == FriendArrivalTimer) {
                OnFriendArrivalCheck(window);
                return 0;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_DPICHANGED:
            // After a DPI change the pictures are reloaded and the whole window is invalidated
            // without erasing.
            setup::LoadPicturesForScale();
            InvalidateRect(window, nullptr, false);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace shell
