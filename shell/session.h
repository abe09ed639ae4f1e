// shell/session.h: the game in the main window and what goes with it from game to game. Written by
// the shell, and by setup and battle through the arguments the shell hands them.
#pragma once

#include <memory>

#include "battle/computer_opponent.h"
#include "battle/opponent.h"
#include "opponent/targeting.h"
#include "rules/game.h"
#include "rules/random.h"

namespace shell {

struct Session {
    rules::Game game;
    // Seeded once, as the main window is created: with the time, or the seed the command line
    // gives.
    rules::Random random;
    // Kept from game to game: a new game does not reset it.
    opponent::TargetingMemory memory;
    // Options > Opponent; the next new game takes it up, the game in progress keeps its own.
    rules::Level chosenLevel = rules::Level::Standard;
    // The other side of the game in play, chosen as it begins: the computer, or the friend of a
    // network game. Shared with a salvo being played out, which holds it until the salvo ends.
    // The computer until the first game begins, so that there is always one.
    std::shared_ptr<battle::Opponent> opponent =
        std::make_shared<battle::ComputerOpponent>(memory, random);
};

// The game in play is against `next` from now on; the opponent before it is dismissed, so that a
// salvo still being played out for the game left stops.
void PlayAgainst(std::shared_ptr<battle::Opponent> next);

extern Session TheSession;

}  // namespace shell
