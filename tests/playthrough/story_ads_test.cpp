#include "sample_playthrough.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* windowChoice = "先看看窗外是谁送来的";
constexpr const char* oilChoice = "看广告，给灯添满油再出门";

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
    TapChapter(*game, "雨巷来信");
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
    TapChapter(*game, "雨巷来信");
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
    TapChapter(*game, "雨巷来信");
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

// Each question is asked in a dialog of its own, which goes once it is answered: asking again and again leaves no
// hidden dialogs behind. The story plays on meanwhile, so its own objects come and go by a few: a dialog left per
// answer would be dozens of objects each time.
TEST_F(StoryAdsTest, TheAdQuestionsInPlayLeaveNothingBehindAfterFiftyAnswers) {
    auto game = Launch(AdGatedSample());
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, windowChoice);
    Wait(*game, 1.2);
    const auto ExpectNoDialogPerAnswer = [&](const std::string& what, const std::function<void()>& askAndAnswer) {
        askAndAnswer();
        const int before = SettledFigures(*game)["objects"].get<int>();
        for (int time = 1; time < 50; ++time)
            askAndAnswer();
        EXPECT_LT(SettledFigures(*game)["objects"].get<int>(), before + 50) << what;
    };
    ExpectNoDialogPerAnswer("the triple speed's question", [&] {
        Tap(*game, "解锁3倍速");
        UntilText(*game, "观看广告可永久解锁3倍速，是否继续？", 3);
        Tap(*game, "取消");
        WaitFrames(*game, 2);
    });
    ExpectNoDialogPerAnswer("the ad-gated choice's question", [&] {
        Tap(*game, windowChoice);
        UntilText(*game, "观看广告确认", 3);
        Tap(*game, "取消");
        Wait(*game, 1.2);
    });

    // The back key answers a question as its 取消 does, and goes no further: the story stays on its screen.
    Tap(*game, "解锁3倍速");
    UntilText(*game, "观看广告可永久解锁3倍速，是否继续？", 3);
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    WaitFrames(*game, 2);
    const Json answered = State(*game);
    EXPECT_FALSE(Shows(answered, "观看广告可永久解锁3倍速"));
    EXPECT_TRUE(Shows(answered, windowChoice)) << "still in play";
}

// The story screen's rewarded-ad button pays what its dialog lists: gold to the balance, courage to the story.
TEST_F(StoryAdsTest, TheRewardedAdButtonPaysTheGoldAndCourageItPromises) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "立刻拆开信");
    Do(*game, {{"do", "ads"}, {"outcome", "reward"}});
    Wait(*game, 1.5);
    const int courage = Variable(*game, "勇气").get<int>();
    Tap(*game, "看广告领奖励");
    UntilText(*game, "完整观看广告将获得奖励", 3);
    Wait(*game, 0.6);
    Tap(*game, "确定");
    UntilText(*game, "观看广告完成！", 10);
    EXPECT_EQ(Variable(*game, "coin"), 5);
    EXPECT_EQ(Variable(*game, "勇气"), courage + 1);
}

// In portrait the choices take the bottom of the screen: the skip and rewarded-ad buttons rise over them instead of
// covering them, and the count of ads left, which a watched ad brings up, waits on the hub instead of over them.
TEST_F(StoryAdsTest, InPortraitTheChoicesStayClearOfTheAdButtonsAndTheCountOfAdsLeft) {
    auto game = Launch({}, "720x1280");
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "立刻拆开信");
    Tap(*game, "立刻拆开信");
    UntilText(*game, oilChoice);
    Wait(*game, 1.5);
    const Json lamp = State(*game);
    double topChoice = 1;
    for (const Json& button : lamp["buttons"])
        if (button["name"].get<std::string>().starts_with("ChoiceButton_"))
            topChoice = std::min(topChoice, button["at"][1].get<double>());
    const Json skip = Button(lamp, "SkipVideoButton");
    const Json rewarded = Button(lamp, "AdRewardedButton");
    ASSERT_FALSE(skip.is_null());
    ASSERT_FALSE(rewarded.is_null());
    // Centres at least half a choice and half a button apart, as fractions of the screen's height.
    constexpr double clear = (70.0 + 62.0) / 2 / 1280;
    EXPECT_LT(skip["at"][1].get<double>(), topChoice - clear) << lamp["buttons"];
    EXPECT_LT(rewarded["at"][1].get<double>(), skip["at"][1].get<double>() - clear) << lamp["buttons"];

    Do(*game, {{"do", "ads"}, {"outcome", "reward"}});
    Tap(*game, oilChoice);
    UntilText(*game, "确定", 3);
    Wait(*game, 0.5);
    Tap(*game, "确定");
    UntilNode(*game, "c1_gust", 10);
    Wait(*game, 1);
    const Json gust = State(*game);
    EXPECT_FALSE(Shows(gust, "今日仅剩")) << "not in play";
    EXPECT_FALSE(Button(gust, "AddButton").is_null()) << "the gold bar that the ad's gold flies to stays up";
}

// The count of ads left is the hub's: an ad watched at a death in play shows up there once the death leads back to it.
TEST_F(StoryAdsTest, AnAdWatchedInPlayIsCountedOnTheHubOnceThePlayerIsBack) {
    auto game = Launch(CopyOfSample([](const fs::path& resources) {
        const fs::path configs = resources / "GameProduceFiles/Configs";
        Json chapters = Json::parse(std::ifstream(configs / "ChapterList.json"));
        for (Json& chapter : chapters["chapters"])
            chapter["isLocked"] = false;
        std::ofstream(configs / "ChapterList.json") << chapters.dump(2);
        Json settings = Json::parse(std::ifstream(configs / "GameFuncConfig.json"));
        for (Json& entry : settings["funcConfigs"])
            if (entry["name"] == "死亡后去向")
                entry["config"] = Json::array({"主界面"});
        std::ofstream(configs / "GameFuncConfig.json") << settings.dump(2);
    }));
    UntilSelection(*game, LastTrainCollection);
    EXPECT_FALSE(Shows(State(*game), "今日仅剩")) << "nothing to tell before an ad";
    TapChapter(*game, "末班车");
    for (const char* node : {"c3_return", "c3_platform"}) {
        UntilNode(*game, node);
        Wait(*game, 0.5);
        Tap(*game, "跳过 ››");
    }
    UntilText(*game, "追向隧道里的身影");
    Tap(*game, "追向隧道里的身影");
    UntilText(*game, "广告占位", 20);
    EXPECT_FALSE(Shows(State(*game), "今日仅剩"));
    UntilText(*game, "选择章节", 20);
    Wait(*game, 1);
    EXPECT_TRUE(Shows(State(*game), "今日仅剩9次广告机会"));
}

}  // namespace
}  // namespace Reelplot::Testing
