// battle/salvo.cpp: START and the player's aimed shots, played by the salvo driver and shown on
// screen.
#include "battle/salvo.h"

#include "battle/salvo_driver.h"
#include "battle/salvo_on_screen.h"
#include "fleet/fleet.h"
#include "fleet/ship_look.h"
#include "platform/repaint.h"
#include "setup/controls.h"
#include "setup/ship_placement.h"
#include "setup/status_line.h"

namespace battle {

bool StartBattle(platform::Window* window, rules::Game& game, Opponent& opponent) {
    // START is enabled only while the fleet is being placed, but a command can arrive by other
    // means.
    if (!opponent.Start(game)) {
        platform::UpdateWindow(window);
        return false;
    }
    setup::SetStatus(window, "Placing Enemy Ships...");
    for (std::uint32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
        fleet::Ships[fleet::ShipIndex(rules::Enemy, shipId)].Show(
            fleet::LookOf(game, rules::Enemy, static_cast<std::int32_t>(shipId)), window);
        platform::UpdateWindow(window);
    }
    ShowShotsRemaining(window, game);
    // Hidden where the game laid them out: shown one by one as they sink, or all at a loss. A
    // friend's fleet is laid out nowhere yet: each ship comes up where its sinking says it lay.
    setup::ShowFleetWhereItLies(window, game, rules::Enemy);
    setup::DisableControlById(window, setup::ID_START);
    setup::DisableControlById(window, setup::ID_PLACE_RANDOM);
    platform::UpdateWindow(window);
    return true;
}

std::optional<rules::GameOutcome> AimPlayerShotAt(platform::Window* window, rules::Game& game,
                                                  std::shared_ptr<Opponent> opponent,
                                                  rules::Cell cell) {
    ScreenPresenter presenter(window, game, *opponent);
    return FirePlayerShot(game, cell, *opponent, presenter);
}

}  // namespace battle
