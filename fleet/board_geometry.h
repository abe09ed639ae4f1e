// fleet/board_geometry.h: one board on the screen as a value: the cell under a pixel, and the
// pixels of a cell, of the mark drawn in it and of a ship laid from a cell.
#pragma once

#include <optional>

#include "platform/types.h"
#include "rules/game.h"

namespace fleet {

// The double nearest 1/12. A cell's size is its board picture's size times this, kept as a
// double, so every part of the game finds the same cell under the same pixel.
constexpr double OneTwelfth = 0.08333333333333333;

// A board picture's rectangle cut into twelve by twelve cells. Each answer rounds as the game
// has always drawn that thing, and on a board whose size is not a multiple of 12 they part by a
// pixel: a mark keeps one size over the whole board, a ship's pictures are laid step by step.
// The layout is in logical pixels at every scale of the screen, so the scale never enters here.
class BoardGeometry {
  public:
    BoardGeometry() = default;
    explicit BoardGeometry(const platform::Rect& board);

    const platform::Rect& Bounds() const { return board_; }

    // The cell under pixel (x, y). None off the board, on its right and bottom edge lines (where
    // the column or row would come out as 12), and on a board squeezed to nothing.
    std::optional<rules::Cell> CellAt(int x, int y) const;

    // The cell's rectangle, each edge truncated on its own: the cells of a row tile it.
    platform::Rect CellRect(rules::Cell cell) const;

    // From the first cell's near corner to the far corner of the cell `length` - 1 on, across or
    // down: the frame around the cells a ship would cover.
    platform::Rect CellsRect(rules::Cell first, int length, bool vertical) const;

    // Where a mark (aim, miss, hit) is drawn: at the cell's corner and a whole cell's size on,
    // truncated, so every mark of a board is the same size and keeps its mask from cell to cell.
    platform::Rect MarkRect(rules::Cell cell) const;

    // Where a ship's pictures lie with its first cell given: from that cell's corner, a whole
    // cell at a time, pulled back in whole cells while it runs past the board's far edge. Every
    // step truncates, so it may differ by a pixel from the covered cells' own edges.
    platform::Rect ShipRect(rules::Cell first, int length, bool vertical) const;

    // A pixel well inside the cell, half a cell from its corner: where a test or tool clicks.
    platform::Point CellCentre(rules::Cell cell) const;

  private:
    platform::Rect board_;
    double cellWidth_ = 0;
    double cellHeight_ = 0;
};

}  // namespace fleet
