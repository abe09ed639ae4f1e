// battle/salvo_on_screen.h: a salvo's events shown in the main window: status texts, sounds and
// repaints, with the windows answering between shots.
#pragma once

#include "battle/opponent.h"
#include "battle/salvo_driver.h"
#include "platform/input.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "rules/game.h"

namespace battle {

class ScreenPresenter : public SalvoPresenter {
  public:
    // The opponent outlives the presenter: the caller holds it for as long as the salvo plays.
    ScreenPresenter(platform::Window* window, const rules::Game& game, const Opponent& opponent)
        : window_(window), game_(game), opponent_(opponent) {}

    void Present(const rules::Event& event) override;
    // The cell as drawn, which also takes its Target mark away now that the slot is empty; then
    // the waiting messages are handed on.
    bool BetweenShots(const rules::Shot& shot) override;
    // A new game taken up between the shots dismissed this salvo's opponent.
    bool SameGame(const rules::Game& game) const override {
        return !opponent_.Dismissed() && SalvoPresenter::SameGame(game);
    }

  private:
    platform::Window* window_;
    const rules::Game& game_;
    const Opponent& opponent_;
    // For as long as the salvo plays out; by keys the menus still reach the ways out of the game.
    platform::KeyHold keys_{{resources::IDM_NEW, resources::IDM_EXIT}};
};

// The salvo prompt for the player's shots left: "Shot" for exactly one, "Shots" for every other
// count, 0 included.
void ShowShotsRemaining(platform::Window* window, const rules::Game& game);

}  // namespace battle
