// battle/salvo_on_screen.h: a salvo's events shown in the main window: status texts, sounds and
// repaints, with the windows answering between shots.
#pragma once

#include "battle/salvo_driver.h"
#include "platform/input.h"
#include "platform/window.h"
#include "resources/resource_ids.h"
#include "rules/game.h"

namespace battle {

class ScreenPresenter : public SalvoPresenter {
  public:
    ScreenPresenter(platform::Window* window, const rules::Game& game)
        : window_(window), game_(game) {}

    void Present(const rules::Event& event) override;
    // The cell as drawn, which also takes its Target mark away now that the slot is empty; then
    // the waiting messages are handed on.
    bool BetweenShots(const rules::Shot& shot) override;

  private:
    platform::Window* window_;
    const rules::Game& game_;
    // For as long as the salvo plays out; by keys the menus still reach the ways out of the game.
    platform::KeyHold keys_{{resources::IDM_NEW, resources::IDM_EXIT}};
};

// The salvo prompt for the player's shots left: "Shot" for exactly one, "Shots" for every other
// count, 0 included.
void ShowShotsRemaining(platform::Window* window, const rules::Game& game);

}  // namespace battle
