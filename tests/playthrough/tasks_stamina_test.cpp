// The task list in play and the stamina offered for the time away, played through the sample story.

#include "sample_playthrough.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

class TasksAndStaminaTest : public SamplePlaythrough {
protected:
    /// The claim buttons of the task list, top to bottom.
    static std::vector<Json> ClaimButtons(const Json& state) {
        std::vector<Json> found;
        for (const Json& button : state["buttons"])
            if (button["name"] == "ClaimButton")
                found.push_back(button);
        std::ranges::sort(found, [](const Json& a, const Json& b) { return a["at"][1] < b["at"][1]; });
        return found;
    }

    /// A run of the sample whose wall clock starts at `now`.
    std::unique_ptr<DriveProcess> LaunchAt(const std::string& now) {
        auto game = std::make_unique<DriveProcess>(REELPLOT_DRIVE_PROGRAM,
                                                   std::vector<std::string>{"--data", data.Path(), "--now", now});
        game->Send({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        return game;
    }

    static void TapButton(DriveProcess& game, const Json& button) {
        TapAt(game, button["at"][0].get<double>(), button["at"][1].get<double>());
    }
};

TEST_F(TasksAndStaminaTest, TasksClaimedInQuickSuccessionEachPayTheirOwnReward) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    // The letter's clip ends and its tasks come up beside the two choices.
    UntilText(*game, "收下门缝里的信", 40);
    Wait(*game, 0.5);
    const Json shown = State(*game);
    const std::vector<Json> claims = ClaimButtons(shown);
    ASSERT_EQ(claims.size(), 3u) << shown["buttons"];
    EXPECT_EQ(claims[0]["text"], "领取");
    EXPECT_EQ(claims[2]["text"], "领取");

    // The sample's daily additions may have brought a jar already.
    const double jarsBefore = Variable(*game, "萤火虫瓶").get<double>();
    const double ticketsBefore = Variable(*game, "旧车票").get<double>();
    const double charmsBefore = Variable(*game, "护身符").get<double>();

    // The second tap lands while the first row is still flying out.
    TapButton(*game, claims[0]);
    WaitFrames(*game, 6);
    TapButton(*game, claims[2]);
    Wait(*game, 1);
    EXPECT_EQ(Variable(*game, "萤火虫瓶").get<double>() - jarsBefore, 1) << "收下门缝里的信 pays its jar";
    EXPECT_EQ(Variable(*game, "旧车票").get<double>() - ticketsBefore, 1) << "灯里还有油 pays its ticket";
    EXPECT_EQ(Variable(*game, "护身符").get<double>() - charmsBefore, 0)
        << "the gold task is not claimed by either tap";
    const Json after = State(*game);
    EXPECT_EQ(ClaimButtons(after).size(), 1u) << after["buttons"];
    EXPECT_TRUE(Shows(after, "攒下 5 枚金币"));
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "c1_tasks_letter_task_0"}})["value"], 1);
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "c1_tasks_letter_task_2"}})["value"], 1);
}

TEST_F(TasksAndStaminaTest, NinetyMinutesAwayOfferNinetyStaminaClaimedOnce) {
    {
        auto first = LaunchAt("2026-03-05T10:00:00");
        UntilSelection(*first);
        EXPECT_TRUE(Shows(State(*first), "20/120")) << "the sample's stamina starts at 20 of 120";
        Do(*first, {{"do", "quit"}});
    }
    auto game = LaunchAt("2026-03-05T11:30:05");
    // The offer comes as the game scene comes up, over the story collections.
    UntilMainMenu(*game);
    Tap(*game, "开始游戏");
    UntilText(*game, "离线挂机 1.5 小时送 90 体力", 10);
    Wait(*game, 1);
    Tap(*game, "领取 90 体力");
    Tap(*game, "领取 90 体力");  // while the offer shrinks away
    Wait(*game, 1.5);
    EXPECT_FALSE(Shows(State(*game), "离线挂机"));
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "CurrentStamina"}})["value"], 110);
    UntilCollections(*game);
    Tap(*game, FirstCollection);
    UntilText(*game, "选择章节");
    const Json after = State(*game);
    EXPECT_TRUE(Shows(after, "110/120")) << after["texts"];
}

}  // namespace
}  // namespace Reelplot::Testing
