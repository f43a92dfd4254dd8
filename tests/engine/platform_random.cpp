/*
 * Checks the shared random source: repeatable runs from a seed, the limits of integers and floats,
 * and the form of generated ids. Seeds arrive through the launch options, so each check of
 * repetition starts a new run and compares what it draws. The range tests draw often enough that
 * missing a value or an end by chance is practically impossible.
 */
#include "engine/platform/random.h"
#include "platform_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numeric>
#include <regex>
#include <set>

namespace Reelplot::Testing {
namespace {

class PlatformRandom : public PlatformRun {
protected:
    void StartSeededRun(std::optional<std::uint64_t> seed) {
        LaunchOptions options;
        options.seed = seed;
        StartRun(options);
    }

    /// A bit of everything the generator gives.
    static std::vector<std::string> Draws() {
        // Everything is kept as text so that numbers, an id and a shuffled order fit one list: 20
        // x 2 + 1 + 10 = 51 entries. Changing the number or order of draws is harmless, as both
        // compared runs go through here.
        std::vector<std::string> draws;
        for (int i = 0; i < 20; ++i) {
            draws.push_back(std::to_string(RandomInt(-1000, 1000)));
            draws.push_back(std::to_string(RandomFloat(0, 1)));
        }
        draws.push_back(NewGuid());
        std::vector<int> order(10);
        std::iota(order.begin(), order.end(), 0);
        // Draws on the generator directly, so code that passes it to the standard algorithms is
        // covered by the seed as well.
        std::shuffle(order.begin(), order.end(), RandomGenerator());
        for (int value : order)
            draws.push_back(std::to_string(value));
        return draws;
    }
};

TEST_F(PlatformRandom, ASeedRepeatsTheWholeRun) {
    StartSeededRun(42);
    EXPECT_EQ(RandomSeed(), 42u);
    const auto first = Draws();
    StartSeededRun(42);
    EXPECT_EQ(Draws(), first);
    StartSeededRun(43);
    EXPECT_NE(Draws(), first);
}

TEST_F(PlatformRandom, WithoutASeedEachRunDrawsItsOwn) {
    StartSeededRun(std::nullopt);
    const auto seed = RandomSeed();
    const auto first = Draws();
    StartSeededRun(std::nullopt);
    EXPECT_NE(RandomSeed(), seed);
    EXPECT_NE(Draws(), first);
}

TEST_F(PlatformRandom, IntsStayBelowTheTopAndReachEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(RandomInt(-1, 2));
    // The top is excluded: from -1 up to 2 gives -1, 0 and 1.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(RandomInt(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The distance between these ends does not fit an int, so a plain subtraction would
        // overflow.
        const int wide = RandomInt(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const int top = RandomInt(INT_MAX - 1, INT_MAX);
        ASSERT_EQ(top, INT_MAX - 1);
    }
}

TEST_F(PlatformRandom, FloatsStayBetweenTheEndsInEitherOrder) {
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = RandomFloat(0.25f, 0.75f);
        ASSERT_GE(value, 0.25f);
        ASSERT_LE(value, 0.75f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float reversed = RandomFloat(3, -3);
        ASSERT_GE(reversed, -3);
        ASSERT_LE(reversed, 3);
        // The difference of these ends is beyond the largest float and would become infinite.
        const float huge = RandomFloat(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(huge));
    }
    EXPECT_LT(lowest, 0.26f);
    EXPECT_GT(highest, 0.74f);
    EXPECT_EQ(RandomFloat(2, 2), 2);
}

TEST_F(PlatformRandom, GuidsAreLowercaseVersionFour) {
    // The third group begins with the version digit 4 and the fourth with the variant digit 8, 9,
    // a or b. regex_match covers the whole string, so nothing may stand around the id.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> guids;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
        guids.insert(guid);
    }
    EXPECT_EQ(guids.size(), 100u);
}

}  // namespace
}  // namespace Reelplot::Testing
