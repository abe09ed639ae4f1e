// shell/keyboard_play.cpp: the keys of placing and firing, each doing what the matching click
// does.
#include "shell/keyboard_play.h"

#include <algorithm>

#include "fleet/board_cell.h"
#include "platform/virtual_keys.h"
#include "setup/controls.h"
#include "setup/ship_placement.h"
#include "shell/main_window.h"
#include "shell/session.h"

namespace shell {

// Turns key presses into what the matching mouse clicks do, chosen by the game's phase: while
// placing, digits pick up a ship and other keys go to the carried one; while firing, arrows move
// an aim cursor over the enemy board and Space or Enter fires at its cell. Cursor is the state
// these functions share: hidden until the first firing key, its cell kept on the board by
// clamping. Each move invalidates both the old and the new cell so the painter redraws them, and
// AimCursorShown tells the painter whether to draw it.
AimCursor Cursor;

namespace {

void OnPlacingKey(platform::Window* window, rules::Game& game, platform::WPARAM key) {
    // Digits from 1 up to the ship count pick a ship by number: '3' passes 3.
    if (key >= '1' && key <= '0' + rules::ShipsPerSide) {
        setup::PickUpByKey(window, game, static_cast<std::int32_t>(key - '0'));
    } else if (setup::CarryByKey(window, game, key)) {
        setup::EnableStartIfFleetPlaced(window, game);
    }
}

void MoveAimCursor(platform::Window* window, int dx, int dy) {
    // The old cell is invalidated before the move and the new one after, so the cursor is erased
    // and drawn in one repaint.
    fleet::InvalidateCell(window, rules::Enemy, Cursor.at.x, Cursor.at.y);
    // Clamping keeps the cursor on the board: at x 0, a move of -1 leaves it at 0.
    Cursor.at.x = std::clamp(Cursor.at.x + dx, 0, rules::BoardSize - 1);
    Cursor.at.y = std::clamp(Cursor.at.y + dy, 0, rules::BoardSize - 1);
    fleet::InvalidateCell(window, rules::Enemy, Cursor.at.x, Cursor.at.y);
}

bool IsFiringKey(platform::WPARAM key) {
    return key == platform::VK_LEFT || key == platform::VK_RIGHT || key == platform::VK_UP ||
           key == platform::VK_DOWN || key == platform::VK_SPACE || key == platform::VK_RETURN;
}

void OnFiringKey(platform::Window* window, platform::WPARAM key) {
    // The first key only shows where the cursor is: a shot is never aimed at a cell not seen.
    if (!Cursor.shown) {
        // A key that is not a firing key leaves the cursor hidden.
        if (!IsFiringKey(key)) return;
        Cursor.shown = true;
        fleet::InvalidateCell(window, rules::Enemy, Cursor.at.x, Cursor.at.y);
        return;
    }
    switch (key) {
        case platform::VK_LEFT:
            MoveAimCursor(window, -1, 0);
            return;
        case platform::VK_RIGHT:
            MoveAimCursor(window, 1, 0);
            return;
        case platform::VK_UP:
            MoveAimCursor(window, 0, -1);
            return;
        case platform::VK_DOWN:
            MoveAimCursor(window, 0, 1);
            return;
        case platform::VK_SPACE:
        case platform::VK_RETURN: {
            // The cursor stays on the cell just fired at.
            FireAt(window, Cursor.at);
            return;
        }
        default:
            return;
    }
}

}  // namespace

bool AimCursorShown(const rules::Game& game) {
    // The cursor stays drawn while a salvo resolves, though OnGameKey takes firing keys only in
    // the Firing phase.
    return Cursor.shown && (game.Phase() == rules::Firing || game.Phase() == rules::Resolving);
}

void OnGameKey(platform::Window* window, platform::WPARAM key) {
    rules::Game& game = TheSession.game;
    if (game.Phase() == rules::Placing) {
        OnPlacingKey(window, game, key);
    } else if (game.Phase() == rules::Firing) {
        OnFiringKey(window, key);
    }
}

void MoveAimCursorTo(platform::Window* window, rules::Cell cell) {
    if (!Cursor.shown) {
        // The next firing key that reveals the cursor shows it at this cell.
        Cursor.at = cell;  // nothing on the screen to move
        return;
    }
    // The target becomes a step from the current cell: (2,3) to (5,1) is (3,-2), clamped like any
    // key move.
    MoveAimCursor(window, cell.x - Cursor.at.x, cell.y - Cursor.at.y);
}

void ResetAimCursor(platform::Window* window) {
    // Only a shown cursor has a cell on the screen to erase.
    if (Cursor.shown) fleet::InvalidateCell(window, rules::Enemy, Cursor.at.x, Cursor.at.y);
    Cursor = AimCursor{};
}

}  // namespace shell
