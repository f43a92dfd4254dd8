// The random player's short run. A long one is the same test with more actions: scripts/random-player.

#include "playthrough/random_player.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace Reelplot::Testing {
namespace {

using Engine::Json;

/// A setting from the environment, or `fallback`.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    // An empty variable counts as unset. Text that is set but doesn't start with a number reads as
    // 0, not as `fallback`.
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(RandomPlayerTest, RandomPlayNeitherBreaksTheGameNorLeavesItStuck) {
    TempFolder data;
    RandomPlayer::Options options;
    // The long run plays a copy of the driver, so that building goes on meanwhile.
    const char* driver = std::getenv("REELPLOT_RANDOM_DRIVER");
    options.program = driver && *driver ? driver : REELPLOT_DRIVE_PROGRAM;
    options.data = data.Path();
    options.seed = Setting("REELPLOT_RANDOM_SEED", 14);
    options.actions = static_cast<int>(Setting("REELPLOT_RANDOM_ACTIONS", 200));
    // Unset or "0" leaves the trace off, and any other number turns it on.
    options.trace = Setting("REELPLOT_RANDOM_TRACE", 0) != 0;
    // The player is a temporary, gone once this statement ends. It gets a copy of the options, so
    // the seed can still be printed below.
    const RandomPlayer::Figures figures = RandomPlayer(options).Run();
    // Printed before the check, so a run that passes also reports the seed that repeats it.
    std::cout << "seed " << options.seed << ": " << figures.actions << " actions, " << figures.gameSeconds
              << " s of play, " << figures.restarts << " restarts, " << figures.refused << " refused, "
              << figures.nodes.size() << " story nodes\n";
    // Comparing the text itself, not just whether it is empty, puts the fault's seed and last
    // actions into the failure message.
    EXPECT_EQ(figures.fault, "");
}

TEST(RandomPlayerTest, OnlyAButtonATapWouldReachAndUseKeepsAStillScreenAlive) {
    // No video and no sounds, so the buttons alone decide the answer.
    const auto screen = [](Json buttons) {
        return Json{{"video", nullptr}, {"sounds", Json::array()}, {"buttons", std::move(buttons)}};
    };
    const auto button = [](bool enabled, bool reachable) {
        return Json{{"name", "Close"}, {"enabled", enabled}, {"reachable", reachable}, {"at", {0.5, 0.5}}};
    };
    EXPECT_TRUE(ShowsSomethingAlive(screen({button(true, true)})));
    EXPECT_FALSE(ShowsSomethingAlive(screen({button(true, false)}))) << "a button under a modal's backdrop";
    EXPECT_FALSE(ShowsSomethingAlive(screen({button(false, true)})));
    EXPECT_FALSE(ShowsSomethingAlive(screen(Json::array())));
    // The unreachable button comes first: a check that looked only at the first one would fail
    // here.
    EXPECT_TRUE(ShowsSomethingAlive(screen({button(true, false), button(true, true)})));

    // Its one button is out of reach, so only the clip can make this screen alive.
    Json playing = screen({button(true, false)});
    playing["video"] = {{"playing", true}, {"time", 1.5}, {"speed", 1}};
    EXPECT_TRUE(ShowsSomethingAlive(playing));
    Json sounding = screen(Json::array());
    sounding["sounds"] = {"Audio/rain"};
    EXPECT_TRUE(ShowsSomethingAlive(sounding));
}

}  // namespace
}  // namespace Reelplot::Testing
