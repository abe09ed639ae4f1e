// tests/opponent/player_model_test.cpp: the model of how the player lays out a fleet: the style
// of the earlier fleets gains the most weight, and a fleet laid again is found at once.
#include "opponent/player_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "opponent/board_view.h"
#include "opponent/targeting.h"
#include "rules/game.h"
#include "rules/moves.h"
#include "rules/random.h"

namespace {

using opponent::Style;

// A text that does not read fails the test without stopping it and prints the text; the memory is
// returned either way.
opponent::FleetMemory Remember(const std::string& text) {
    opponent::FleetMemory memory;
    EXPECT_TRUE(opponent::ReadFleetMemory(text, &memory)) << text;
    return memory;
}

// The model is built on a new Expert game with nothing shot yet, so only the remembered fleets can
// move its shares.
Style Likeliest(const opponent::FleetMemory& memory) {
    const rules::Game game = rules::NewGame(rules::Level::Expert);
    const opponent::PlayerModel model(memory, opponent::ViewPlayerBoard(opponent::SeenBoard(game)));
    const auto& shares = model.Shares();
    double sum = 0.0;
    for (double share : shares) sum += share;
    // The shares are expected to add up to one, like a probability spread over the styles.
    EXPECT_NEAR(sum, 1.0, 1e-9);
    // The index of the largest share is cast to Style, so Shares must be laid out in Style order;
    // on a tie, max_element gives the first largest.
    return static_cast<Style>(std::max_element(shares.begin(), shares.end()) - shares.begin());
}

TEST(PlayerModel, WeighsMostTheStyleOfTheEarlierFleets) {
    const struct {
        const char* what;
        const char* fleets;
        Style expected;
    } cases[] = {
        {"nothing seen yet", "", opponent::Even},
        {"fleets laid anyhow",
         "5:8,0,v 4:3,0,v 3:7,10,h 3:8,5,h 2:1,9,h\n5:4,1,v 4:8,8,v 3:3,7,h 3:1,9,v 2:9,5,v\n"
         "5:1,7,v 4:5,10,h 3:5,0,h 3:2,6,h 2:0,4,v\n5:11,4,v 4:1,4,h 3:0,10,h 3:7,9,h 2:10,5,v\n",
         opponent::Even},
        {"every ship on the rim",
         "5:0,11,h 4:8,5,h 3:0,6,h 3:7,0,h 2:10,10,v\n5:7,8,h 4:0,6,h 3:9,9,v 3:0,0,v 2:3,0,v\n"
         "5:7,7,v 4:4,0,v 3:10,0,v 3:2,9,v 2:7,0,v\n5:0,1,v 4:11,0,v 3:9,4,h 3:4,0,h 2:1,0,h\n",
         opponent::AlongRim},
        {"ships side by side",
         "5:9,6,v 4:10,2,v 3:8,6,v 3:10,6,v 2:8,10,v\n5:5,8,h 4:1,6,h 3:3,9,v 3:4,7,v 2:3,7,v\n"
         "5:5,8,h 4:5,7,h 3:7,9,v 3:8,11,h 2:8,10,h\n5:0,10,h 4:1,11,h 3:5,8,v 3:0,7,v 2:1,9,h\n",
         opponent::Touching},
        {"ships kept apart",
         "5:0,0,v 4:5,0,h 3:4,3,v 3:6,2,v 2:1,9,v\n5:7,0,h 4:0,8,v 3:2,2,h 3:9,9,h 2:1,5,v\n"
         "5:4,6,h 4:7,0,v 3:9,9,h 3:0,0,h 2:0,10,h\n5:2,0,h 4:2,6,v 3:10,3,v 3:8,9,v 2:6,2,h\n",
         opponent::Spread},
        {"one fleet three times, the last game only two ships sunk",
         "5:8,0,v 4:3,0,v 3:7,10,h 3:8,5,h 2:1,9,h\n5:8,0,v 4:3,0,v 3:7,10,h 3:8,5,h 2:1,9,h\n"
         "4:3,0,v 2:1,9,h\n",
         opponent::Again},
    };
    // Each case's text is read into a memory, and the style with the largest share must be the one
    // the case names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Likeliest(Remember(c.fleets)), c.expected);
    }
}

// A player who lays the same fleet game after game: the opening salvo of the next game goes at the
// ships where they lay, with nothing of this game seen yet.
TEST(PlayerModel, AimsTheOpeningSalvoAtAFleetLaidAgain) {
    // Fixed seeds place the player's fleet and the enemy's, so the game is the same every run.
    rules::Game game = rules::NewGame(rules::Level::Expert);
    rules::Random random(5);
    rules::PlaceFleetAtRandom(game, rules::Player, random);
    rules::Random enemyLayout(6);
    rules::StartBattle(game, enemyLayout);
    opponent::TargetingMemory memory;
    std::string fleet;
    // Each ship is written as length, column, row and way in the form ReadFleetMemory reads,
    // giving one line that holds the whole fleet.
    for (const rules::ShipState& ship : game.FleetOf(rules::Player)) {
        fleet += std::to_string(ship.length) + ":" + std::to_string(ship.column) + "," +
                 std::to_string(ship.row) + (ship.vertical ? ",v " : ",h ");
    }
    // The same line three times stands for three games in which the player laid exactly this
    // fleet.
    memory.fleets = Remember(fleet + "\n" + fleet + "\n" + fleet + "\n");
    int shots = 0;
    int hits = 0;
    // The aim function counts the shots it is asked for and, from the real board's ship ids, how
    // many land on a ship; the choice itself gets only what SeenBoard shows.
    const rules::ComputerAim aim = [&](const rules::Game& now) {
        const std::optional<rules::Cell> cell = opponent::ChooseEnemyShot(
            opponent::SeenBoard(now), rules::Level::Expert, memory, random);
        ++shots;
        if (cell) hits += now.At(rules::Player, *cell).shipId != 0 ? 1 : 0;
        return cell;
    };
    while (game.Phase() == rules::Firing) rules::FillComputerSlots(game, aim);
    // With every enemy ship afloat, the opening salvo has ShipsPerSide shots, and each was asked
    // for exactly once.
    EXPECT_EQ(rules::TheirShots(game).size(), std::size_t(rules::ShipsPerSide));
    EXPECT_EQ(shots, rules::ShipsPerSide);
    // At least four of the five opening shots must find a ship.
    EXPECT_GE(hits, 4);
}

}  // namespace
