// opponent/seen_board.cpp: the player's board with what the computer cannot know taken out.
#include "opponent/seen_board.h"

namespace opponent {

namespace {

std::int32_t KnownCode(const rules::CellView& cell) {
    switch (cell.mark) {
        case rules::Mark::Unknown:
            return rules::Water;
        case rules::Mark::Aimed:
            return rules::AimedStage;
        case rules::Mark::Miss:
            return rules::Miss;
        case rules::Mark::Hit:
            // Which ship a hit belongs to is not known until it sinks.
            return rules::HitStage + 1;
        case rules::Mark::Sunk:
            break;
    }
    return rules::SunkStage + cell.shipId;
}

}  // namespace

SeenBoard::SeenBoard(const rules::Game& game)
    : computerShipsAfloat_(rules::ShipsAfloat(game, rules::Enemy)) {
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            known_[x][y] = KnownCode(game.At(rules::Player, {x, y}));
        }
    }
    for (int k = 0; k < rules::ShipsPerSide; ++k) {
        lengths_[k] = game.FleetOf(rules::Player)[k].length;
    }
}

SeenBoard::SeenBoard(const rules::Board& board,
                     const std::array<std::int32_t, rules::ShipsPerSide>& lengths,
                     int computerShipsAfloat)
    : lengths_(lengths), computerShipsAfloat_(computerShipsAfloat) {
    for (int x = 0; x < rules::BoardSize; ++x) {
        for (int y = 0; y < rules::BoardSize; ++y) {
            known_[x][y] = KnownCode(rules::ViewOfCode(board[x][y]));
        }
    }
}

}  // namespace opponent
