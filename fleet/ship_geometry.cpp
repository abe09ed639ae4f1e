// fleet/ship_geometry.cpp: a ship's pictures on its board: the side it lies on, the cell under a
// click (where the game lays the ship), and where its pictures lie over the cells it covers.
#include <optional>

#include "fleet/board_cell.h"
#include "fleet/ship.h"
#include "rules/moves.h"

namespace fleet {

void Ship::SetSide(rules::Side newSide) { side = newSide; }

bool Ship::PlaceAt(rules::Game& game, std::int32_t x, std::int32_t y, platform::Window* window) {
    const std::optional<rules::Cell> cell = BoardOnScreen(side).CellAt(x, y);
    return cell && PlaceAtCell(game, *cell, window);
}

bool Ship::PlaceAtCell(rules::Game& game, rules::Cell cell, platform::Window* window) {
    if (rules::PlaceShip(game, side, static_cast<std::int32_t>(shipId), cell).Refused()) {
        return false;
    }
    MoveTo(cell.x, cell.y, window);
    return true;
}

void Ship::ShowWhereItLies(const rules::ShipState& state, platform::Window* window) {
    if ((orientation == OrientationVertical) != state.vertical) {
        Invalidate(window);
        Rotate();
    }
    if (!state.OnBoard()) return;
    // Already laid there (the computer's wreck at its sinking): laying the pictures again would
    // only build their masks anew.
    platform::Rect now{};
    if (currentPicture != nullptr &&
        *currentPicture->GetBounds(&now) ==
            BoardOnScreen(side).ShipRect({state.column, state.row}, length, state.vertical)) {
        return;
    }
    MoveTo(state.column, state.row, window);
}

void Ship::MoveTo(int column, int row, platform::Window* window) {
    const platform::Rect rect = BoardOnScreen(side).ShipRect(rules::Cell{column, row}, length,
                                                             orientation == OrientationVertical);
    SetBounds(rect.left, rect.top, rect.right, rect.bottom, window);
}

void Ship::SetBounds(double left, double top, double right, double bottom,
                     platform::Window* window) {
    if (orientation == OrientationHorizontal) {
        boatPicture.SetBounds(left, top, right, bottom, window);
        sunkPicture.SetBounds(left, top, right, bottom, window);
    } else {
        boatVerticalPicture.SetBounds(left, top, right, bottom, window);
        sunkVerticalPicture.SetBounds(left, top, right, bottom, window);
    }
}

void Ship::SetScale(float newScale, platform::Window* window) {
    boatPicture.SetScale(newScale, window);
    boatVerticalPicture.SetScale(newScale, window);
    sunkPicture.SetScale(newScale, window);
    sunkVerticalPicture.SetScale(newScale, window);
}

bool Ship::Contains(std::int32_t x, std::int32_t y) const { return currentPicture->Contains(x, y); }

std::int32_t Ship::GetBottom() const { return currentPicture->GetBottom(); }

}  // namespace fleet
