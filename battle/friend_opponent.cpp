// battle/friend_opponent.cpp: the friend's messages taken into the game and shown.
#include "battle/friend_opponent.h"

#include "battle/salvo_driver.h"
#include "battle/salvo_on_screen.h"

namespace battle {

// Seeds its own generator from fresh system bytes for each layout; returns nothing when the system
// gives none.
rules::Random* FriendOpponent::FleetRandom() {
    const std::optional<network::Nonce> bytes = network::DrawNonce();
    if (!bytes) return nullptr;
    // Packs the first four bytes into a 32-bit seed, first byte highest: bytes 1, 2, 3, 4 give
    // 0x01020304.
    fleetRandom_.Seed((std::uint32_t{(*bytes)[0]} << 24) | (std::uint32_t{(*bytes)[1]} << 16) |
                      (std::uint32_t{(*bytes)[2]} << 8) | (*bytes)[3]);
    return &fleetRandom_;
}

FriendMessage TakeFriendMessage(platform::Window* window, rules::Game& game,
                                std::shared_ptr<FriendOpponent> opponent,
                                const network::Message& message) {
    FriendMessage taken{opponent->Match().Received(game, message), std::nullopt};
    // Only a step that plays a salvo goes on to the screen; any other step returns with no end.
    if (taken.step != network::Step::PlaySalvo) return taken;
    ScreenPresenter presenter(window, game, *opponent);
    taken.end = PlayReadySalvos(game, *opponent, presenter);
    return taken;
}

}  // namespace battle
