// rules/placement.cpp: the moves of the placement phase: a ship laid or turned, a fleet laid out
// at random, and START.
#include <algorithm>

#include "game_access.h"
#include "rules/moves.h"

namespace rules {

namespace {

// A default Event is what these moves return when they refuse.
Event Refusal() { return Event{}; }

Events One(const Event& event) {
    Events events;
    events.Add(event);
    return events;
}

}  // namespace

Events PlaceShip(Game& game, Side side, std::int32_t shipId, Cell cell) {
    if (!IsSide(side) || !IsShipId(shipId)) return One(Refusal());
    if (!OnBoard(cell)) return One(Refusal());
    ShipState& ship = Fields(game).ShipOf(side, shipId);
    const int length = std::clamp(ship.length, 1, BoardSize);
    const int stepX = ship.vertical ? 0 : 1;
    const int stepY = ship.vertical ? 1 : 0;
    // Only the coordinate along the ship is pulled back: a horizontal ship of length 5 placed at
    // column 10 starts at column 7 and fills columns 7 to 11.
    const int firstX = ship.vertical ? cell.x : std::min(cell.x, BoardSize - length);
    const int firstY = ship.vertical ? std::min(cell.y, BoardSize - length) : cell.y;

    Board& board = Fields(game).boards[side];
    for (int k = 0; k < length; ++k) {
        const std::int32_t code = board[firstX + k * stepX][firstY + k * stepY];
        // The ship's own old cells count as free, so it can be moved onto part of where it lay;
        // any other code refuses the move.
        if (code != Water && code != shipId) return One(Refusal());
    }
    // Old cells are cleared only after the check has passed, so a refused placement changes
    // nothing on the board.
    for (auto& column : board) std::replace(column.begin(), column.end(), shipId, Water);
    for (int k = 0; k < length; ++k) board[firstX + k * stepX][firstY + k * stepY] = shipId;
    ship.column = firstX;
    ship.row = firstY;
    return One(
        Event{.kind = EventKind::ShipPlaced, .shot = {side, firstX, firstY}, .shipId = shipId});
}

Events TurnShip(Game& game, Side side, std::int32_t shipId) {
    if (!IsSide(side) || !IsShipId(shipId)) return One(Refusal());
    ShipState& ship = Fields(game).ShipOf(side, shipId);
    // Only the flag flips; the board keeps the old cells, and the event names the ship's recorded
    // first cell, -1 while it is docked.
    ship.vertical = !ship.vertical;
    return One(Event{
        .kind = EventKind::ShipTurned, .shot = {side, ship.column, ship.row}, .shipId = shipId});
}

Events PlaceFleetAtRandom(Game& game, Side side, Random& random) {
    if (!IsSide(side)) return One(Refusal());
    for (std::int32_t shipId = 1; shipId <= ShipsPerSide; ++shipId) {
        ShipState& ship = Fields(game).ShipOf(side, shipId);
        ship.vertical = random.Below(2) == 0;
        const int span = std::clamp(ship.length, 1, BoardSize) - 1;
        const int spanX = ship.vertical ? 0 : span;
        const int spanY = ship.vertical ? span : 0;
        // Every draw keeps the ship on the board, so only an overlap is refused; the board always
        // has room for the next ship, so drawing again ends.
        bool placed = false;
        while (!placed) {
            // The draws keep the far end on the board: a horizontal ship of length 5 has span 4,
            // so its column is drawn below 8.
            const int x = random.Below(BoardSize - spanX);
            const int y = random.Below(BoardSize - spanY);
            placed = !PlaceShip(game, side, shipId, Cell{x, y}).Refused();
        }
    }
    return One(Event{.kind = EventKind::FleetPlaced, .shot = {side, 0, 0}});
}

Events PlaceFleet(Game& game, Side side, std::span<const Placement, ShipsPerSide> fleet) {
    if (!IsSide(side)) return One(Refusal());
    Events events;
    for (std::int32_t shipId = 1; shipId <= ShipsPerSide; ++shipId) {
        const Placement& place = fleet[shipId - 1];
        // The orientation is set before placing and stays set even if PlaceShip refuses; each
        // refusal is collected and the next ship is still placed.
        Fields(game).ShipOf(side, shipId).vertical = place.vertical;
        for (const Event& event : PlaceShip(game, side, shipId, place.first)) events.Add(event);
    }
    return events;
}

bool FleetLaidOut(const Game& game, Side side) {
    return IsSide(side) &&
           std::all_of(Fields(game).fleets[side].begin(), Fields(game).fleets[side].end(),
                       [](const ShipState& ship) { return ship.OnBoard(); });
}

Events StartBattle(Game& game, Random& random) {
    // The phase is tested first, so a laid-out fleet cannot restart a battle already in progress.
    if (Fields(game).phase != Placing || !FleetLaidOut(game, Player)) return One(Refusal());
    Fields(game).phase = Firing;
    // The enemy fleet is laid out after the phase turns, and its events are dropped.
    PlaceFleetAtRandom(game, Enemy, random);
    return One(Event{.kind = EventKind::BattleStarted});
}

}  // namespace rules
