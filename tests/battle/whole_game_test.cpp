// tests/battle/whole_game_test.cpp: many whole games of the computer against a player firing at
// random, on the real game state: the boards only ever hold the listed codes, no cell is aimed at
// twice, every game ends, and a seed with the same player actions replays the computer's shots.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "battle/salvo_driver.h"
#include "battle/windowless_game.h"
#include "rules/game.h"
#include "rules/moves.h"
#include "tests/support/drawn_game.h"

namespace {

using Cell = std::pair<int, int>;

// A player who fires at a uniformly chosen untouched cell of the enemy board.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint32_t seed) : engine_(seed) {}

    std::optional<rules::Cell> operator()(const rules::Game& game) {
        std::vector<Cell> untouched;
        for (int x = 0; x < rules::BoardSize; ++x) {
            for (int y = 0; y < rules::BoardSize; ++y) {
                if (game.At(rules::Enemy, {x, y}).mark == rules::Mark::Unknown)
                    untouched.push_back({x, y});
            }
        }
        if (untouched.empty()) return std::nullopt;
        std::uniform_int_distribution<std::size_t> pick(0, untouched.size() - 1);
        const Cell c = untouched[pick(engine_)];
        return rules::Cell{c.first, c.second};
    }

  private:
    std::mt19937 engine_;
};

void ExpectOnlyListedCodes(const rules::Game& game, bool resolved) {
    testing_support::ExpectOnlyListedCells(game, resolved);
}

// Checks each salvo as the driver plays it: the computer aims only at cells untouched before the
// salvo, never twice at a cell, and the boards hold listed codes once the salvo is complete.
class SalvoChecks : public battle::SalvoPresenter {
  public:
    SalvoChecks(const rules::Game& game, std::uint32_t seed) : game_(game), seed_(seed) {}

    void StartSalvo() { before_ = testing_support::MarksOf(game_, rules::Player); }

    void Present(const rules::Event& event) override {
        if (event.kind == rules::EventKind::Refused) ADD_FAILURE() << "seed " << seed_;
        if (event.kind == rules::EventKind::SalvoComplete) ExpectOnlyListedCodes(game_, false);
        if (event.kind != rules::EventKind::ComputerAimed) return;
        const rules::Shot& shot = event.shot;
        EXPECT_EQ(shot.side, rules::Player);
        EXPECT_EQ(before_[shot.x][shot.y].mark, rules::Mark::Unknown) << "seed " << seed_;
        EXPECT_TRUE(aimed_.insert({shot.x, shot.y}).second)
            << "seed " << seed_ << ": aimed twice at " << shot.x << ", " << shot.y;
        shots.push_back({shot.x, shot.y});
    }
    bool BetweenShots(const rules::Shot&) override { return true; }

    std::vector<Cell> shots;  // the computer's, in order

  private:
    const rules::Game& game_;
    std::uint32_t seed_;
    testing_support::Marks before_{};
    std::set<Cell> aimed_;
};

// Plays a game from the seed at the level; returns the computer's shots in order and leaves the
// game as it ended.
std::vector<Cell> PlayGame(std::uint32_t seed, rules::Level level = rules::Level::Standard,
                           rules::Game* ended = nullptr) {
    battle::WindowlessGame play;
    play.game = rules::NewGame(level);
    play.random.Seed(seed);
    rules::PlaceFleetAtRandom(play.game, rules::Player, play.random);
    rules::StartBattle(play.game, play.random);
    RandomPlayer player(seed);
    SalvoChecks checks(play.game, seed);
    int salvos = 0;
    std::optional<rules::GameOutcome> end;
    while (!end) {
        EXPECT_LT(++salvos, rules::BoardSize * rules::BoardSize) << "seed " << seed;
        if (salvos >= rules::BoardSize * rules::BoardSize) break;
        checks.StartSalvo();
        end = battle::PlaySalvo(play.game, player, play.computer(), checks);
        ExpectOnlyListedCodes(play.game, true);
    }
    EXPECT_EQ(play.game.Phase(), rules::GameOver);
    if (ended != nullptr) *ended = play.game;
    return checks.shots;
}

TEST(WholeGames, KeepTheBoardsSoundAndAlwaysEnd) {
    for (std::uint32_t i = 1; i <= 300; ++i) {
        const std::uint32_t seed = i * 14316557u;  // spread: neighbouring seeds start alike
        rules::Game game;
        PlayGame(seed, rules::Level::Standard, &game);
        if (HasFailure()) FAIL() << "seed " << seed;
        // Damage agrees with the boards: a ship's hits are its hit or sunk cells, all sunk once
        // it is sunk.
        for (int side = 0; side < 2; ++side) {
            for (std::int32_t shipId = 1; shipId <= rules::ShipsPerSide; ++shipId) {
                const rules::ShipState& ship = game.ShipOf(rules::Side(side), shipId);
                int hit = 0, sunk = 0;
                for (const auto& column : testing_support::MarksOf(game, rules::Side(side))) {
                    for (const rules::CellView cell : column) {
                        hit += cell == rules::CellView{rules::Mark::Hit, shipId};
                        sunk += cell == rules::CellView{rules::Mark::Sunk, shipId};
                    }
                }
                EXPECT_EQ(hit + sunk, ship.hits) << "seed " << seed;
                EXPECT_EQ(sunk, ship.IsSunk() ? ship.length : 0) << "seed " << seed;
            }
        }
    }
}

TEST(WholeGames, ASeedAndTheSamePlayerActionsReplayTheComputer) {
    for (std::uint32_t seed : {3u, 77u, 1800000000u}) {
        const std::vector<Cell> first = PlayGame(seed);
        EXPECT_GT(first.size(), 17u);
        EXPECT_EQ(PlayGame(seed), first) << "seed " << seed;
    }
}

TEST(WholeGames, ExpertGamesKeepTheBoardsSoundEndAndReplay) {
    for (std::uint32_t i = 1; i <= 20; ++i) {
        const std::uint32_t seed = i * 14316557u;
        const std::vector<Cell> first = PlayGame(seed, rules::Level::Expert);
        if (HasFailure()) FAIL() << "seed " << seed;
        EXPECT_EQ(PlayGame(seed, rules::Level::Expert), first) << "seed " << seed;
    }
}

// The Standard opponent's shots, game after game, as they were when the Expert opponent was
// added beside it: a fingerprint of every computer shot of twenty seeded games. (Taken again when
// the player's random draws stopped restarting at every salvo; the opponent gave the same shots
// as before for the same player.)
TEST(WholeGames, StandardOpponentPlaysTheShotsItAlwaysHas) {
    std::uint64_t fingerprint = 14695981039346656037u;  // FNV-1a over (x, y) pairs
    std::size_t shots = 0;
    for (std::uint32_t i = 1; i <= 20; ++i) {
        for (const Cell& c : PlayGame(i * 2654435761u)) {
            for (int v : {c.first, c.second}) {
                fingerprint = (fingerprint ^ static_cast<std::uint64_t>(v)) * 1099511628211u;
            }
            ++shots;
        }
    }
    EXPECT_EQ(shots, 1688u);
    EXPECT_EQ(fingerprint, 306444890135293679u);
}

}  // namespace
