#include "sample_playthrough.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* windowChoice = "先看看窗外是谁送来的";

/// The sample story with the window choice of chapter one behind a rewarded ad.
class StoryAdsTest : public SamplePlaythrough {
protected:
    std::string AdGatedSample() const {
        return CopyOfSample([](const fs::path& resources) {
            const fs::path path = resources / "GameProduceFiles/Configs/ChaptersData/Chapter1.json";
            std::ifstream in(path);
            Json story = Json::parse(in);
            for (Json& choice : story["choiceNodes"])
                if (choice["nodeId"] == "c1_choice_window") {
                    choice["requireAd"] = true;
                    choice["adType"] = "rewarded";
                }
            std::ofstream(path) << story.dump(2);
        });
    }

    /// Taps the window choice once an ad can be shown for it, confirms the ad, and waits out the ad.
    static void TakeWindowChoiceThroughItsAd(DriveProcess& game, double adSeconds) {
        UntilText(game, windowChoice);
        Wait(game, 1.2);  // The choice's monitor turns it on once it sees that an ad can be played.
        Tap(game, windowChoice);
        UntilText(game, "观看广告确认", 3);
        Tap(game, "确定");
        Wait(game, adSeconds);
    }
};

// Each failing end of the ad leaves the player on the letter with the choice to tap again, and the ad watched to the
// end takes the choice.
TEST_F(StoryAdsTest, AnAdGatedChoiceGoesOnOnlyOnceItsAdIsWatched) {
    auto game = Launch(AdGatedSample());
    UntilSelection(*game);
    Tap(*game, "第一章 雨巷来信");
    for (const char* outcome : {"close", "error", "skip"}) {
        SCOPED_TRACE(outcome);
        Do(*game, {{"do", "ads"}, {"outcome", outcome}});
        TakeWindowChoiceThroughItsAd(*game, 4);
        const Json after = State(*game);
        const bool skipped = std::string(outcome) == "skip";
        // A skipped rewarded ad still pays by default, so it takes the choice like a watched one.
        EXPECT_EQ(after["node"], skipped ? "c1_window" : "c1_room_letter") << after["texts"];
        if (skipped)
            return;
    }
}

TEST_F(StoryAdsTest, AWatchedAdShowsThePlaceholderOverTheStoryAndThenTakesTheChoice) {
    auto game = Launch(AdGatedSample());
    UntilSelection(*game);
    Tap(*game, "第一章 雨巷来信");
    Do(*game, {{"do", "ads"}, {"outcome", "reward"}});
    UntilText(*game, windowChoice);
    Wait(*game, 1.2);
    Tap(*game, windowChoice);
    UntilText(*game, "观看广告确认", 3);
    Tap(*game, "确定");
    UntilText(*game, "广告占位", 3);
    UntilNode(*game, "c1_window", 10);
}

TEST_F(StoryAdsTest, TheTripleSpeedIsUnlockedForGoodOnlyByAWatchedAd) {
    auto game = Launch();
    UntilSelection(*game);
    Tap(*game, "第一章 雨巷来信");
    UntilText(*game, "解锁3倍速");
    for (const char* outcome : {"close", "reward"}) {
        SCOPED_TRACE(outcome);
        Do(*game, {{"do", "ads"}, {"outcome", outcome}});
        Wait(*game, 3);
        Tap(*game, "解锁3倍速");
        UntilText(*game, "观看广告可永久解锁3倍速，是否继续？", 3);
        Tap(*game, "确定");
        Wait(*game, 4);
        const bool watched = std::string(outcome) == "reward";
        EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "VideoSpeed_TripleUnlocked"}})["value"] == 1, watched);
        EXPECT_EQ(Shows(State(*game), "解锁3倍速"), !watched);
    }
}

}  // namespace
}  // namespace Reelplot::Testing
