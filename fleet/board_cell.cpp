// fleet/board_cell.cpp: the boards' cells from their pictures' rectangles, and a cell's repaint.
#include "fleet/board_cell.h"

#include "fleet/program_objects.h"
#include "platform/repaint.h"

namespace fleet {

BoardGeometry BoardOnScreen(rules::Side side) {
    platform::Rect bounds;
    Pictures.BoardPictures[side].GetBounds(&bounds);
    return BoardGeometry(bounds);
}

void InvalidateCell(platform::Window* window, rules::Side side, int x, int y) {
    const platform::Rect cell = BoardOnScreen(side).CellRect(rules::Cell{x, y});
    platform::InvalidateRect(window, &cell, false);
}

}  // namespace fleet
