// battle/computer_opponent.cpp: the computer's side of a game in the main window.
#include "battle/computer_opponent.h"

#include "opponent/seen_board.h"

namespace battle {

bool ComputerOpponent::Start(rules::Game& game) {
    return !rules::StartBattle(game, random_).Refused();
}

rules::Events ComputerOpponent::Answer(rules::Game& game) {
    return rules::FillComputerSlots(game, [this](const rules::Game& now) {
        return opponent::ChooseEnemyShot(opponent::SeenBoard(now), now.GameLevel(), memory_,
                                         random_);
    });
}

bool ComputerOpponent::SalvoReady(const rules::Game& game) const {
    return game.Phase() == rules::Resolving;
}

}  // namespace battle
