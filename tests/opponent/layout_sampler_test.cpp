// tests/opponent/layout_sampler_test.cpp: the sampler's weighted layouts stand for every fitting
// layout alike: on a corner small enough to count every layout, each cell's share agrees.
#include "opponent/layout_sampler.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using opponent::CellSet;
using rules::BoardSize;

// Every position of a ship of the length clear of `blocked`.
std::vector<CellSet> PositionsClearOf(const CellSet& blocked, int length) {
    // Both ways round from every origin, skipping origins where the ship runs past the edge: a
    // ship of length 4 laid along x from BoardSize - 3 would need one cell beyond the board.
    std::vector<CellSet> positions;
    for (int vertical = 0; vertical < 2; ++vertical) {
        for (int x = 0; x < BoardSize; ++x) {
            for (int y = 0; y < BoardSize; ++y) {
                if ((vertical ? y : x) + length > BoardSize) continue;
                CellSet cells;
                for (int k = 0; k < length; ++k) {
                    cells.Add(CellSet::Bit(vertical ? x : x + k, vertical ? y + k : y));
                }
                // Positions touching a blocked cell are dropped here; blocked cells stay the same
                // for every ship, so each ship's list is built only once.
                if (!cells.Meets(blocked)) positions.push_back(cells);
            }
        }
    }
    return positions;
}

// Each cell's share of the fitting layouts, every one counted once.
std::array<double, opponent::BitCount> ExactShares(const opponent::Evidence& evidence) {
    std::array<double, opponent::BitCount> shares{};
    double layouts = 0.0;
    std::vector<std::vector<CellSet>> positions;
    for (int s = 0; s < evidence.ships; ++s) {
        positions.push_back(PositionsClearOf(evidence.blocked, evidence.lengths[s]));
    }
    // The lambda gets itself as `self` because a lambda cannot name itself; ship s is tried at
    // each of its positions that misses the cells taken by ships before it.
    auto place = [&](auto& self, int s, const CellSet& taken) -> void {
        // With all ships placed, a layout counts only if its ships cover every hit; one that
        // leaves a hit in open water cannot match what was seen.
        if (s == evidence.ships) {
            CellSet missed = evidence.hits;
            missed.RemoveAll(taken);
            if (!missed.Empty()) return;
            layouts += 1.0;
            // Has gives a bool, so each cell adds 1 for every counted layout that covers it.
            for (int bit = 0; bit < opponent::BitCount; ++bit) shares[bit] += taken.Has(bit);
            return;
        }
        for (const CellSet& cells : positions[s]) {
            if (cells.Meets(taken)) continue;
            CellSet next = taken;
            next.AddAll(cells);
            self(self, s + 1, next);
        }
    };
    place(place, 0, CellSet{});
    // Dividing by the number of counted layouts turns each cell's count into the share of layouts
    // that cover it.
    for (double& share : shares) share /= layouts;
    return shares;
}

TEST(LayoutSampler, WeighsEveryFittingLayoutAlike) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> hits;
    } cases[] = {
        {"nothing hit", {}},
        {"one hit", {{2, 2}}},
        {"two hits side by side, which may be one ship or two", {{1, 1}, {2, 1}}},
        {"hits apart, one of them on the corner's edge", {{0, 3}, {3, 1}, {3, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Open water in a 5 by 5 corner only, so that every layout can be counted.
        opponent::Evidence evidence;
        // Every cell outside the 5 by 5 corner is blocked, so only that corner is open.
        for (int x = 0; x < BoardSize; ++x) {
            for (int y = 0; y < BoardSize; ++y) {
                if (x >= 5 || y >= 5) evidence.blocked.Add(CellSet::Bit(x, y));
            }
        }
        for (const auto& [x, y] : c.hits) evidence.hits.Add(CellSet::Bit(x, y));
        evidence.lengths = {4, 3, 2};
        evidence.ships = 3;

        const std::array<double, opponent::BitCount> exact = ExactShares(evidence);
        std::array<double, opponent::BitCount> sampled{};
        double all = 0.0;
        // A fixed seed keeps the draws, and so the test's result, the same on every run.
        opponent::SampleRandom random(17);
        // Each draw brings a weight, and a cell's share is the weight of the draws covering it
        // over the weight of all draws; over 40000 draws this must come within 0.015 of the exact
        // count.
        for (int n = 0; n < 40000; ++n) {
            CellSet layout;
            const double weight = opponent::DrawLayout(evidence, random, &layout);
            all += weight;
            for (int bit = 0; bit < opponent::BitCount; ++bit) {
                sampled[bit] += layout.Has(bit) ? weight : 0.0;
            }
        }
        ASSERT_GT(all, 0.0);
        // Only the open corner is compared; blocked cells are never covered in either count.
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                const int bit = CellSet::Bit(x, y);
                EXPECT_NEAR(sampled[bit] / all, exact[bit], 0.015) << "cell " << x << "," << y;
            }
        }
    }
}

}  // namespace
