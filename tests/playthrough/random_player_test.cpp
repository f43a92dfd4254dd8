// The random player's short run. A long one is the same test with more actions: scripts/random-player.

#include "playthrough/random_player.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace Reelplot::Testing {
namespace {

/// A setting from the environment, or `fallback`.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(RandomPlayerTest, RandomPlayNeitherBreaksTheGameNorLeavesItStuck) {
    TempFolder data;
    RandomPlayer::Options options;
    options.program = REELPLOT_DRIVE_PROGRAM;
    options.data = data.Path();
    options.seed = Setting("REELPLOT_RANDOM_SEED", 14);
    options.actions = static_cast<int>(Setting("REELPLOT_RANDOM_ACTIONS", 200));
    options.trace = Setting("REELPLOT_RANDOM_TRACE", 0) != 0;
    const RandomPlayer::Figures figures = RandomPlayer(options).Run();
    std::cout << "seed " << options.seed << ": " << figures.actions << " actions, " << figures.gameSeconds
              << " s of play, " << figures.restarts << " restarts, " << figures.refused << " refused, "
              << figures.nodes.size() << " story nodes\n";
    EXPECT_EQ(figures.fault, "");
}

}  // namespace
}  // namespace Reelplot::Testing
