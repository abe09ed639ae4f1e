// tests/fleet/board_geometry_test.cpp: the cell under a pixel and the pixels of cells, marks and
// ships, on both boards as each screen size lays them out and on boards with no size.
#include "fleet/board_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using fleet::BoardGeometry;
using platform::Rect;
using rules::Cell;

struct Board {
    const char* name;
    Rect bounds;
};

// Both boards at 1024, 800 and 640 pixels wide, as the layout puts them: 481 by 504, 375 by 388
// and 300 by 305, none of them a whole number of pixels a cell in both directions.
const Board Boards[] = {
    {"1024 player", {17, 78, 498, 582}}, {"1024 enemy", {527, 78, 1007, 582}},
    {"800 player", {14, 60, 389, 448}},  {"800 enemy", {412, 60, 787, 448}},
    {"640 player", {11, 47, 311, 352}},  {"640 enemy", {329, 47, 629, 352}},
};

TEST(BoardGeometry, FindsTheCellUnderAPixelUpToTheFarEdgeLines) {
    struct Case {
        const char* where;
        int dx, dy;  // from the top-left corner, or from the far edges where `far` says
        bool farX, farY;
        std::optional<Cell> cell;
    };
    const Case cases[] = {
        {"top-left corner", 0, 0, false, false, Cell{0, 0}},
        {"last pixel inside", -1, -1, true, true, Cell{11, 11}},
        {"top-right, inside", -1, 0, true, false, Cell{11, 0}},
        {"bottom-left, inside", 0, -1, false, true, Cell{0, 11}},
        {"right edge line", 0, 0, true, false, std::nullopt},
        {"bottom edge line", 0, 0, false, true, std::nullopt},
        {"just left", -1, 0, false, false, std::nullopt},
        {"just above", 0, -1, false, false, std::nullopt},
        {"past the far corner", 1, 1, true, true, std::nullopt},
    };
    for (const Board& board : Boards) {
        const BoardGeometry geometry(board.bounds);
        for (const Case& c : cases) {
            const int x = (c.farX ? board.bounds.right : board.bounds.left) + c.dx;
            const int y = (c.farY ? board.bounds.bottom : board.bounds.top) + c.dy;
            EXPECT_EQ(geometry.CellAt(x, y), c.cell) << board.name << ": " << c.where;
        }
    }
}

TEST(BoardGeometry, ABoardWithoutSizeHasNoCells) {
    for (const Rect bounds : {Rect{5, 5, 5, 5}, Rect{5, 5, 5, 300}, Rect{5, 5, 300, 5}}) {
        const BoardGeometry geometry(bounds);
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{5, 100}, std::pair{100, 5}}) {
            EXPECT_EQ(geometry.CellAt(x, y), std::nullopt) << bounds.right << ", " << bounds.bottom;
        }
    }
}

// The drawn rectangles truncate their edges; the cell under a pixel compares with the exact
// edge. A rectangle's near edge line may so lie, to a click, in the cell before: everything
// inside it belongs to its cell.
TEST(BoardGeometry, CellsTileTheBoardAndTheirPixelsLeadBackToThem) {
    for (const Board& board : Boards) {
        SCOPED_TRACE(board.name);
        const BoardGeometry geometry(board.bounds);
        const Rect first = geometry.CellRect({0, 0});
        EXPECT_EQ(first.left, board.bounds.left);
        EXPECT_EQ(first.top, board.bounds.top);
        const Rect last = geometry.CellRect({11, 11});
        EXPECT_LE(board.bounds.right - last.right, 1);
        EXPECT_LE(board.bounds.bottom - last.bottom, 1);
        int wrong = 0;
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                const Cell cell{x, y};
                const Rect r = geometry.CellRect(cell);
                if (x > 0) {
                    EXPECT_EQ(geometry.CellRect({x - 1, y}).right, r.left);
                }
                if (y > 0) {
                    EXPECT_EQ(geometry.CellRect({x, y - 1}).bottom, r.top);
                }
                for (int px = r.left + 1; px < r.right; ++px) {
                    for (int py = r.top + 1; py < r.bottom; ++py) {
                        wrong += geometry.CellAt(px, py) != std::optional{cell};
                    }
                }
                const platform::Point centre = geometry.CellCentre(cell);
                EXPECT_EQ(geometry.CellAt(centre.x, centre.y), cell) << x << ", " << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(BoardGeometry, EveryMarkOfABoardIsOneSizeAtItsCellsCorner) {
    for (const Board& board : Boards) {
        SCOPED_TRACE(board.name);
        const BoardGeometry geometry(board.bounds);
        const Rect first = geometry.MarkRect({0, 0});
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                const Rect mark = geometry.MarkRect({x, y});
                const Rect cell = geometry.CellRect({x, y});
                EXPECT_EQ(mark.Width(), first.Width()) << x << ", " << y;
                EXPECT_EQ(mark.Height(), first.Height()) << x << ", " << y;
                EXPECT_EQ(mark.left, cell.left);
                EXPECT_EQ(mark.top, cell.top);
                EXPECT_LE(mark.right, cell.right);
                EXPECT_LE(mark.bottom, cell.bottom);
            }
        }
    }
}

// A ship's pictures stay on the board, over the cells the game gives it: within a pixel from
// where they start, and a pixel more for each cell they are pulled back past the far edge, as
// each step truncates again.
TEST(BoardGeometry, AShipLiesOverItsCellsAndIsPulledBackOntoTheBoard) {
    for (const Board& board : Boards) {
        SCOPED_TRACE(board.name);
        const BoardGeometry geometry(board.bounds);
        for (const int length : rules::ShipLengths) {
            for (const bool vertical : {false, true}) {
                for (int x = 0; x < rules::BoardSize; ++x) {
                    for (int y = 0; y < rules::BoardSize; ++y) {
                        const int along = vertical ? y : x;
                        const int pulledBack = std::max(0, along + length - rules::BoardSize);
                        const Cell laid{vertical ? x : along - pulledBack,
                                        vertical ? along - pulledBack : y};
                        const Rect ship = geometry.ShipRect({x, y}, length, vertical);
                        const Rect cells = geometry.CellsRect(laid, length, vertical);
                        const int off = std::max({std::abs(ship.left - cells.left),
                                                  std::abs(ship.top - cells.top),
                                                  std::abs(ship.right - cells.right),
                                                  std::abs(ship.bottom - cells.bottom)});
                        EXPECT_LE(off, 1 + pulledBack)
                            << x << ", " << y << " length " << length << " vertical " << vertical;
                        EXPECT_LE(ship.right, board.bounds.right);
                        EXPECT_LE(ship.bottom, board.bounds.bottom);
                    }
                }
            }
        }
    }
}

}  // namespace
