// battle/salvo.h: the battle as the player sees it, whoever the opponent: the START command and
// the player's aimed shots, with the opponent's answer behind each and a ready salvo played out on
// screen.
#pragma once

#include <memory>
#include <optional>

#include "battle/opponent.h"
#include "platform/window.h"
#include "rules/game.h"

namespace battle {

// The START command: the opponent starts the firing phase (the computer lays out its fleet, a
// friend is told ours is laid out), the enemy fleet is hidden, START and Place Random are
// disabled, and the window paints. False, with only a paint, when START cannot be taken now.
bool StartBattle(platform::Window* window, rules::Game& game, Opponent& opponent);

// The player's shot at a cell of the enemy board in the firing phase: an untouched cell takes the
// shot of the player's current salvo slot, and the game goes on from there; anything else is
// ignored. The game's end when this shot ended it: the caller records it and shows it
// (ShowGameOver). The opponent is held for as long as the salvo plays out.
std::optional<rules::GameOutcome> AimPlayerShotAt(platform::Window* window, rules::Game& game,
                                                  std::shared_ptr<Opponent> opponent,
                                                  rules::Cell cell);

}  // namespace battle
