// rules/against_person.cpp: the moves of a game against a person, whose fleet the game knows only
// by what they report: START with that fleet unknown, their salvo taken in whole, our salvo as a
// list of cells, and their fleet as revealed at the end.
#include <algorithm>

#include "game_access.h"
#include "rules/moves.h"

namespace rules {

namespace {

// Every refused move below returns a list holding just one default-made Event.
Events One(const Event& event) {
    Events events;
    events.Add(event);
    return events;
}

// Counts, column by column, the cells of the board for which IsUntouched holds.
int UntouchedCells(const Board& board) {
    int count = 0;
    for (const auto& column : board) {
        count += static_cast<int>(std::count_if(column.begin(), column.end(), IsUntouched));
    }
    return count;
}

}  // namespace

Events StartAgainstPerson(Game& game) {
    // Battle starts only from Placing with the player's fleet laid out; otherwise nothing changes.
    if (Fields(game).phase != Placing || !FleetLaidOut(game, Player)) return One(Event{});
    Fields(game).phase = Firing;
    // The first salvo has one shot per ship of ours still afloat, filled from slot 0.
    Fields(game).shotsLeft = ShipsAfloat(game, Player);
    Fields(game).salvoSlot = 0;
    return One(Event{.kind = EventKind::BattleStarted});
}

SalvoFit FitOfOtherSalvo(const Game& game, std::span<const Cell> cells) {
    // Their salvo must hold exactly min(their ships afloat, our untouched cells) cells: with 3
    // ships afloat and 10 untouched cells, 3 cells. The count is checked first, so it is reported
    // even when a cell is also bad.
    const int shots =
        std::min(ShipsAfloat(game, Enemy), UntouchedCells(Fields(game).boards[Player]));
    if (cells.size() != static_cast<std::size_t>(shots)) return SalvoFit::WrongCount;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        if (!OnBoard(cell) || !IsUntouched(Fields(game).boards[Player][cell.x][cell.y]) ||
            std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(k), cell) !=
                cells.begin() + static_cast<std::ptrdiff_t>(k)) {
            return SalvoFit::CellShotAt;
        }
    }
    return SalvoFit::Fits;
}

Events TakeOtherSalvo(Game& game, std::span<const Cell> cells) {
    if (Fields(game).phase != Resolving || FitOfOtherSalvo(game, cells) != SalvoFit::Fits) {
        return One(Event{});
    }
    Events events;
    std::size_t next = 0;
    // Cells go out in order to their unsunk ships, each into TheirSlot of that ship's index; a
    // sunk ship's slot is not written this turn.
    for (int k = 0; k < ShipsPerSide && next < cells.size(); ++k) {
        if (Fields(game).fleets[Enemy][k].IsSunk()) continue;
        const Cell cell = cells[next++];
        Fields(game).boards[Player][cell.x][cell.y] += AimedStage;
        const Shot shot{Player, cell.x, cell.y};
        Fields(game).salvo[TheirSlot(k)] = shot;
        events.Add(Event{.kind = EventKind::ComputerAimed, .shot = shot});
    }
    return events;
}

Events AimWholeSalvo(Game& game, std::span<const Cell> cells) {
    if (cells.size() > static_cast<std::size_t>(ShipsPerSide)) return One(Event{});
    Events events;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        if (!OnBoard(cell) || !IsUntouched(Fields(game).boards[Enemy][cell.x][cell.y]))
            return One(Event{});
        Fields(game).boards[Enemy][cell.x][cell.y] += AimedStage;
        const Shot shot{Enemy, cell.x, cell.y};
        Fields(game).salvo[OurSlot(static_cast<int>(k))] = shot;
        events.Add(Event{.kind = EventKind::Aimed, .shot = shot});
    }
    // With every cell aimed, the salvo counts as full and the turn moves to Resolving.
    Fields(game).salvoSlot = SalvoSize;
    Fields(game).phase = Resolving;
    return events;
}

void TakeRevealedFleet(Game& game, std::span<const Placement, ShipsPerSide> fleet) {
    // Ship ids run from 1, so ship n takes fleet[n - 1]; sunk ships keep the position the game
    // already had.
    for (std::int32_t shipId = 1; shipId <= ShipsPerSide; ++shipId) {
        ShipState& ship = Fields(game).ShipOf(Enemy, shipId);
        if (ship.IsSunk()) continue;
        const Placement& place = fleet[shipId - 1];
        ship.column = place.first.x;
        ship.row = place.first.y;
        ship.vertical = place.vertical;
    }
}

}  // namespace rules
