// fleet/board_cell.h: the boards as the screen lays them out now, and the repaint of one cell.
#pragma once

#include "fleet/board_geometry.h"
#include "platform/window.h"
#include "rules/game.h"

namespace fleet {

// The cells of the side's board picture where it lies now. The layout of a new game moves the
// boards, so take it afresh rather than keep it.
BoardGeometry BoardOnScreen(rules::Side side);

// Marks the rectangle of cell (x, y) of the side's board for repainting, without erasing.
void InvalidateCell(platform::Window* window, rules::Side side, int x, int y);

}  // namespace fleet
