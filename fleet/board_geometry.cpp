// fleet/board_geometry.cpp: the cells of a board rectangle, each rounding kept as the game draws.
#include "fleet/board_geometry.h"

namespace fleet {

namespace {

// Floating-point results become whole numbers by truncation toward zero, as everywhere in layout.
int Truncate(double value) { return static_cast<int>(value); }

}  // namespace

// Cell sizes stay unrounded doubles, the board's extent times OneTwelfth: a board 500 pixels wide
// gives cells about 41.667 wide, and the methods below round only their final positions.
BoardGeometry::BoardGeometry(const platform::Rect& board)
    : board_(board),
      cellWidth_((board.right - board.left) * OneTwelfth),
      cellHeight_((board.bottom - board.top) * OneTwelfth) {}

// Edges are inclusive, so a pixel on the right or bottom line passes the first test and is turned
// away by the column and row check: on a board from 0 to 480, x = 480 gives 480 / 40 = 12.
std::optional<rules::Cell> BoardGeometry::CellAt(int x, int y) const {
    // All four edges lie on the board, as a picture counts them.
    if (x < board_.left || x > board_.right || y < board_.top || y > board_.bottom) {
        return std::nullopt;
    }
    // A board squeezed to no width would divide by zero; it has no cells to click.
    if (!(cellWidth_ > 0) || !(cellHeight_ > 0)) return std::nullopt;
    const int column = Truncate((x - board_.left) / cellWidth_);
    const int row = Truncate((y - board_.top) / cellHeight_);
    if (column >= rules::BoardSize || row >= rules::BoardSize) return std::nullopt;
    return rules::Cell{column, row};
}

// Each edge is truncated from its own exact position, so a cell's right edge is the next cell's
// left: with cells 41.667 wide from 0, cell 1 spans 41 to 83 and cell 2 starts at 83.
platform::Rect BoardGeometry::CellRect(rules::Cell cell) const {
    const double left = board_.left;
    const double top = board_.top;
    return platform::Rect{
        Truncate(left + cellWidth_ * cell.x), Truncate(top + cellHeight_ * cell.y),
        Truncate(left + cellWidth_ * (cell.x + 1)), Truncate(top + cellHeight_ * (cell.y + 1))};
}

platform::Rect BoardGeometry::CellsRect(rules::Cell first, int length, bool vertical) const {
    const rules::Cell last{first.x + (vertical ? 0 : length - 1),
                           first.y + (vertical ? length - 1 : 0)};
    const platform::Rect firstCell = CellRect(first);
    const platform::Rect lastCell = CellRect(last);
    return platform::Rect{firstCell.left, firstCell.top, lastCell.right, lastCell.bottom};
}

// The corner is truncated before the cell size is added, so each mark is trunc(corner + size) -
// corner wide: cell 1 gives 41 to 82, one pixel short of its CellRect.
platform::Rect BoardGeometry::MarkRect(rules::Cell cell) const {
    const double left = Truncate(board_.left + cell.x * cellWidth_);
    const double top = Truncate(board_.top + cell.y * cellHeight_);
    return platform::Rect{static_cast<int>(left), static_cast<int>(top),
                          Truncate(left + cellWidth_), Truncate(top + cellHeight_)};
}

platform::Rect BoardGeometry::ShipRect(rules::Cell first, int length, bool vertical) const {
    int left = board_.left + Truncate(first.x * cellWidth_);
    int top = board_.top + Truncate(first.y * cellHeight_);
    int right = Truncate(left + (vertical ? cellWidth_ : length * cellWidth_));
    int bottom = Truncate(top + (vertical ? length * cellHeight_ : cellHeight_));
    // Pulled back one cell at a time, each step truncated: on a 500-wide board, three cells from
    // column 10 start at 416 and end at 541, and one step gives 374 to 499.
    if (!vertical) {
        while (right > board_.right) {
            left = Truncate(left - cellWidth_);
            right = Truncate(right - cellWidth_);
        }
    } else {
        while (bottom > board_.bottom) {
            top = Truncate(top - cellHeight_);
            bottom = Truncate(bottom - cellHeight_);
        }
    }
    return platform::Rect{left, top, right, bottom};
}

platform::Point BoardGeometry::CellCentre(rules::Cell cell) const {
    return platform::Point{Truncate(board_.left + (cell.x + 0.5) * cellWidth_),
                           Truncate(board_.top + (cell.y + 0.5) * cellHeight_)};
}

}  // namespace fleet
