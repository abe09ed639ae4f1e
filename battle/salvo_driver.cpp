// battle/salvo_driver.cpp: the order of a salvo's moves, written once.
#include "battle/salvo_driver.h"

#include "battle/computer_opponent.h"

namespace battle {

void Present(SalvoPresenter& presenter, const rules::Events& events) {
    for (const rules::Event& event : events) presenter.Present(event);
}

bool FillComputerSlots(rules::Game& game, Computer computer, SalvoPresenter& presenter) {
    ComputerOpponent opponent(computer.memory, computer.random);
    Present(presenter, opponent.Answer(game));
    return game.Phase() == rules::Resolving;
}

std::optional<rules::GameOutcome> SettleSalvo(rules::Game& game, SalvoPresenter& presenter,
                                              const rules::ReportOf& reportOf) {
    const rules::Shown shown = [&presenter](const rules::Events& events) {
        Present(presenter, events);
    };
    // Each move empties a slot, so this ends after the salvo's last.
    for (rules::Events settled = rules::SettleNextShot(game, shown, reportOf); !settled.empty();
         settled = rules::SettleNextShot(game, shown, reportOf)) {
        // A report found untrue as it came never reaches here; one that does is dropped unshown.
        if (settled.Refused()) continue;
        if (!presenter.BetweenShots(settled.front().shot)) break;
        // A new game (and perhaps a new battle after it) started from the windows owns the game.
        if (!presenter.SameGame(game)) return std::nullopt;
    }
    if (game.Phase() != rules::Resolving) return std::nullopt;
    Present(presenter, rules::EndSalvo(game));
    const rules::Events end = rules::DecideGame(game);
    if (end.empty()) return std::nullopt;
    return end.front().outcome;
}

std::optional<rules::GameOutcome> PlayReadySalvos(rules::Game& game, Opponent& opponent,
                                                  SalvoPresenter& presenter) {
    const rules::ReportOf reportOf = [&opponent](const rules::Shot& shot) {
        return opponent.ReportOf(shot);
    };
    while (opponent.SalvoReady(game)) {
        if (const std::optional<rules::GameOutcome> end = SettleSalvo(game, presenter, reportOf)) {
            return end;
        }
        if (opponent.Dismissed() || game.Phase() != rules::Firing) break;
        opponent.SalvoPlayed(game);
        if (!rules::PlayerSlotPassed(game)) break;
        Present(presenter, opponent.Answer(game));
    }
    return std::nullopt;
}

std::optional<rules::GameOutcome> FirePlayerShot(rules::Game& game, rules::Cell cell,
                                                 Opponent& opponent, SalvoPresenter& presenter) {
    const rules::Events aimed = rules::AimShot(game, cell);
    Present(presenter, aimed);
    if (aimed.Refused()) return std::nullopt;
    Present(presenter, opponent.Answer(game));
    return PlayReadySalvos(game, opponent, presenter);
}

}  // namespace battle
