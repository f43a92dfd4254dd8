// The sample story played as a player would: from the chapter selection through chapters, across restarts and a
// kill in the middle of a clip.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Engine::Json;

class MainRoadTest : public Testing::SamplePlaythrough {
protected:
    /// A copy of the sample story with one clip cut to garbage and another gone.
    std::string DamagedSample() const {
        return CopyOfSample([](const std::filesystem::path& resources) {
            const std::filesystem::path clips =
                resources / "GameProduceFiles/GameResources/Stories/ChapterVideos/StoryVideos";
            std::filesystem::remove(clips / "c1_window.mp4");
            std::ofstream(clips / "c1_window.mp4") << "not a video at all";
            std::filesystem::remove(clips / "c1_wait.mp4");
        });
    }

    /// Whether the chapter tile headed `heading` ("第2章") is offered; a locked tile shows its lock text instead.
    static bool TileOpen(Testing::DriveProcess& game, const std::string& heading) {
        const Json state = Do(game, {{"do", "state"}});
        for (const Json& button : state["buttons"])
            if (button["name"] == "ChapterCard" && button["text"] == heading)
                return button["enabled"].get<bool>();
        return false;
    }

    /// The selected chapter's name, on the start button below the tiles: the last text on the screen.
    static std::string SelectedChapter(Testing::DriveProcess& game) {
        const Json state = Do(game, {{"do", "state"}});
        return state["texts"].empty() ? std::string() : state["texts"].back().get<std::string>();
    }

    /// How many choice buttons are on the screen.
    static int ChoiceButtons(const Json& state) { return Buttons(state, "ChoiceButton_"); }
};

TEST_F(MainRoadTest, FinishingChapterOneOpensChapterTwoWithItsTimedChoicesAndItStaysOpen) {
    {
        auto game = Launch();
        PlayChapterOne(*game);
        UntilText(*game, "选择章节", 30);
        Do(*game, {{"do", "wait"}, {"seconds", 1}});
        EXPECT_EQ(Variable(*game, "勇气"), 2);
        EXPECT_TRUE(TileOpen(*game, "第2章"));
        EXPECT_EQ(SelectedChapter(*game), "黄伞");
        Do(*game, {{"do", "quit"}});
    }
    for (int restart = 0; restart < 2; ++restart) {
        auto game = Launch();
        UntilSelection(*game);
        EXPECT_TRUE(TileOpen(*game, "第2章")) << "chapter two is locked again after restart " << restart + 1;
        EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "LastPlayedChapterId"}})["value"], "Chapter1");
        Do(*game, {{"do", "quit"}});
    }

    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "黄伞");
    UntilNode(*game, "c2_meet");
    // The two choices come while the meeting still plays, six and a half seconds in.
    UntilText(*game, "我信。外婆说过，雨夜里的信都是真的。", 12);
    const Json state = Do(*game, {{"do", "state"}});
    EXPECT_EQ(state["node"], "c2_meet");
    EXPECT_EQ(state["video"]["playing"], true);
}

TEST_F(MainRoadTest, AKillTwoClipsAfterACheckpointResumesAtItWithThatMomentsVariables) {
    {
        auto game = Launch();
        UntilSelection(*game);
        TapChapter(*game, "雨巷来信");
        UntilText(*game, "立刻拆开信");
        Tap(*game, "立刻拆开信");
        UntilNode(*game, "c1_read");  // the checkpoint, entered with courage 1
        UntilText(*game, "再等等，等雨小一些");
        Tap(*game, "再等等，等雨小一些");  // trust 1 and a lamp oil burnt, after the checkpoint
        UntilNode(*game, "c1_wait");
        Do(*game, {{"do", "wait"}, {"seconds", 2}});
        EXPECT_EQ(Variable(*game, "信任"), 1);
        EXPECT_EQ(Variable(*game, "灯油"), 2);
        game->Kill();
    }
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilNode(*game, "c1_read", 10);
    // The chapter's own variable is back at the checkpoint's value; those that carry across chapters keep theirs.
    EXPECT_EQ(Variable(*game, "灯油"), 3);
    EXPECT_EQ(Variable(*game, "勇气"), 1);
    EXPECT_EQ(Variable(*game, "信任"), 1);
}

TEST_F(MainRoadTest, ALoopOffersItsChoicesOnceAndAJumpIntoChapterThreeKeepsTheMusicAndNeedsNoMenu) {
    auto game = Launch();
    PlayChapterOne(*game);  // with courage 2, enough for the platform
    UntilText(*game, "选择章节", 30);
    Do(*game, {{"do", "wait"}, {"seconds", 1}});
    TapChapter(*game, "黄伞");
    Choose(*game, "你是谁？为什么认识我外婆？");
    ThroughTheStation(*game, "c2_card_bench");
    UntilText(*game, "现在就跟她去站台");

    // The stopped clock loops on under its two choices, which come once, not once a loop.
    Do(*game, {{"do", "wait"}, {"seconds", 14}});
    const Json looping = State(*game);
    EXPECT_EQ(looping["node"], "c2_clock_loop");
    EXPECT_EQ(looping["video"]["playing"], true);
    EXPECT_EQ(ChoiceButtons(looping), 2) << looping["buttons"];

    // Losing focus pauses the story; coming back plays on.
    Do(*game, {{"do", "focus"}, {"on", false}});
    Do(*game, {{"do", "wait"}, {"seconds", 1}});
    const Json away = State(*game);
    EXPECT_EQ(away["paused"], true);
    EXPECT_EQ(away["video"]["playing"], false);
    Do(*game, {{"do", "focus"}, {"on", true}});
    Do(*game, {{"do", "wait"}, {"seconds", 1}});
    EXPECT_EQ(State(*game)["video"]["playing"], true);

    const Json music = State(*game)["sounds"];
    ASSERT_FALSE(music.empty());
    Tap(*game, "现在就跟她去站台");
    UntilNode(*game, "c3_platform", 10);
    const Json platform = State(*game);
    EXPECT_EQ(platform["chapter"], "Chapter3");
    EXPECT_EQ(platform["sounds"], music) << "the music of the bridge goes on over the platform";
    for (const Json& text : platform["texts"])
        EXPECT_NE(text, "选择章节") << "a jump goes straight into the chapter";
}

// A player who trusted 阿遥 along the way reaches the lamp keeper's ending, and the lamp she hands over is a VIP level.
TEST_F(MainRoadTest, TheLampKeepersEndingRaisesTheVipLevelShownOnTheHub) {
    auto game = Launch(CopyOfSample([](const std::filesystem::path& resources) {
        const std::filesystem::path list = resources / "GameProduceFiles/Configs/ChapterList.json";
        Json chapters = Json::parse(std::ifstream(list));
        for (Json& chapter : chapters["chapters"])
            chapter["isLocked"] = false;
        std::ofstream(list) << chapters.dump(2);
    }));
    Do(*game, {{"do", "store"}, {"key", "Accumulative_信任"}, {"value", 2}});
    UntilSelection(*game, LastTrainCollection);
    EXPECT_EQ(Variable(*game, "viplevel"), 0);
    TapChapter(*game, "末班车");
    for (const char* node : {"c3_return", "c3_platform"}) {
        UntilNode(*game, node);
        Wait(*game, 0.5);
        Tap(*game, "跳过 ››");
    }
    UntilText(*game, "跟阿遥上车");
    Tap(*game, "跟阿遥上车");
    UntilText(*game, "请阿遥念给你听");
    Tap(*game, "请阿遥念给你听");
    UntilNode(*game, "c3_end_keeper");
    UntilText(*game, "选择章节", 30);
    Wait(*game, 1.5);
    EXPECT_EQ(Variable(*game, "viplevel"), 1);
    EXPECT_TRUE(Shows(State(*game), "VIP1"));
}

TEST_F(MainRoadTest, TheSpeedSelectorQuickensTheClipAndTheSkipButtonLeavesItForTheNext) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilNode(*game, "c1_rain_street");
    Do(*game, {{"do", "wait"}, {"seconds", 0.5}});
    EXPECT_EQ(State(*game)["video"]["speed"], 1);

    Tap(*game, "1.5x");
    const Json quick = State(*game)["video"];
    ASSERT_EQ(quick["speed"], 1.5) << quick;
    Do(*game, {{"do", "wait"}, {"seconds", 2}});
    const Json later = State(*game);
    EXPECT_EQ(later["node"], "c1_rain_street");
    EXPECT_GT(later["video"]["time"].get<double>() - quick["time"].get<double>(), 2.5) << "two seconds play as three";

    Tap(*game, "跳过 ››");
    UntilNode(*game, "c1_room_letter", 1.5);  // well before the clip would end by itself
    const Json next = State(*game);
    EXPECT_EQ(next["video"]["speed"], 1.5) << "the chosen speed holds for the next clip";
}

TEST_F(MainRoadTest, TheEmptyLaneSeenFromTheWindowIsAStillPictureThatLeadsOnByItself) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "先看看窗外是谁送来的");
    Tap(*game, "先看看窗外是谁送来的");
    UntilNode(*game, "c1_window_empty", 20);
    const Json still = State(*game);
    EXPECT_EQ(still["video"]["playing"], false) << "a picture, not a clip";
    UntilNode(*game, "c1_read", 2);
    Do(*game, {{"do", "wait"}, {"seconds", 0.5}});
    const Json reading = State(*game);
    EXPECT_EQ(reading["video"]["playing"], true) << "the letter's clip plays over the picture's place";
    const std::vector<std::string> trail = reading["trail"].get<std::vector<std::string>>();
    const auto window = std::ranges::find(trail, "c1_window");
    ASSERT_NE(window, trail.end());
    ASSERT_GE(std::distance(window, trail.end()), 3);
    EXPECT_EQ(*(window + 1), "c1_window_empty");
    EXPECT_EQ(*(window + 2), "c1_read");
}

TEST_F(MainRoadTest, ABrokenOrMissingClipIsPassedOver) {
    auto game = Launch(DamagedSample());
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "先看看窗外是谁送来的");
    Tap(*game, "先看看窗外是谁送来的");  // to the window, whose clip is broken
    UntilNode(*game, "c1_read", 5);
    UntilText(*game, "再等等，等雨小一些");
    Tap(*game, "再等等，等雨小一些");  // to the wait, whose clip is gone
    UntilNode(*game, "c1_gust", 5);
    Do(*game, {{"do", "wait"}, {"seconds", 1}});
    const Json walking = State(*game);
    EXPECT_EQ(walking["video"]["playing"], true) << walking;
}

}  // namespace
}  // namespace Reelplot
