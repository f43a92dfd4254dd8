/*
 * Builds the VIP panel and badge in code, raises successful ads and reads back what the widgets
 * show. The constructor writes the level document, restarts the run, wires both screens and steps
 * three frames before a test body begins. Ads reach the screens through the VIP manager, and tests
 * step time for the animations or call UpdateUI before reading texts, rows and fill amounts. The
 * screen pointers belong to the run in which they were built.
 */
#include "ads/ad_manager.h"
#include "economy/vip_manager.h"
#include "economy/vip_panel.h"
#include "economy/vip_progress_ui.h"
#include "economy/vip_reward_item_ui.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "wall_clock_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using namespace VIP;

/// The VIP badge and panel, built as a scene would, over three levels: 0, 1 at 5 ads and 2 at 15.
class VipScreensTest : public WallClockRun {
protected:
    VipScreensTest() {
        // The document has to be written before the restart, so that the new run loads these
        // levels.
        WriteResource("GameProduceFiles/Configs/VIPConfig.json", R"({"levels": [
            {"level": 0, "requiredAdCount": 0},
            {"level": 1, "requiredAdCount": 5, "dailyRewards": [{"rewardText": "体力+5"}]},
            {"level": 2, "requiredAdCount": 15, "dailyRewards": [{"rewardText": "体力+5"}, {"rewardText": "星屑币x9"}]}
        ]})");
        Restart();
        SetClock(2026, 3, 5, 12);
        {
            // Both screens are fully wired inside this scope, which closes before the first frame
            // is stepped.
            ConstructionScope building;
            BuildPanel();
            BuildBadge();
        }
        Frames(3);
    }

    static Text& AddText(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent).AddComponent<Text>();
    }

    // Makes the template that the panel's two reward lists use for their rows. The child's name
    // "Text" is also what Rows looks up, so a change here has to be made there too.
    static ObjectTemplate Row() {
        return {"Row", [](GameObject& root) {
                    VIPRewardItemUI& item = root.AddComponent<VIPRewardItemUI>();
                    item.rewardText = AddText(root, "Text");
                    item.iconImage = GameObject::Create("Icon", &root).AddComponent<Image>();
                }};
    }

    void BuildPanel() {
        GameObject& holder = GameObject::Create("VIPPanel");
        panel = &holder.AddComponent<VIPPanel>();
        // The panel component sits on the holder and the widgets under Root. Closing switches Root
        // off, and the component's own object stays active.
        GameObject& root = GameObject::Create("Root", &holder);
        panel->panelRoot = root;
        panel->currentLevelTitle = AddText(root, "CurrentTitle");
        panel->currentRewardListParent = GameObject::Create("CurrentList", &root).Transform();
        panel->currentRewardItemTemplate = Row();
        panel->claimButton = GameObject::Create("Claim", &root).AddComponent<Button>();
        panel->claimButtonText = AddText(root, "ClaimText");
        panel->nextLevelCard = GameObject::Create("NextCard", &root);
        panel->nextLevelTitle = AddText(root, "NextTitle");
        panel->nextLevelRequirement = AddText(root, "Requirement");
        panel->nextRewardListParent = GameObject::Create("NextList", &root).Transform();
        panel->nextRewardItemTemplate = Row();
        panel->progressFillImage = GameObject::Create("Fill", &root).AddComponent<Image>();
        panel->progressText = AddText(root, "Progress");
        panel->closeButton = GameObject::Create("Close", &root).AddComponent<Button>();
    }

    void BuildBadge() {
        GameObject& object = GameObject::Create("Badge");
        badge = &object.AddComponent<VIPProgressUI>();
        badge->fillImage = object.AddComponent<Image>();
        badge->levelText = AddText(object, "Level");
        badge->hintText = AddText(object, "Hint");
        // The hint line hangs under the object with the canvas group, whose alpha HintShownOver
        // measures.
        GameObject& hinter = GameObject::Create("Hinter", &object);
        badge->updateHinter = hinter.AddComponent<CanvasGroup>();
        badge->updateHintText = AddText(hinter, "HintLine");
    }

    /// The most the passing hint showed over some seconds.
    float HintShownOver(float seconds) {
        float most = 0;
        // Sixty frames are taken for a second, so 3 seconds give 180 samples. The frame is stepped
        // before the reading, so the alpha at the moment of the call is not counted.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            most = std::max(most, badge->updateHinter->Alpha());
        }
        return most;
    }

    static std::string TextOf(const Handle<Text>& text) { return text->GetText(); }

    /// The texts of a reward list's rows that are still to stay.
    static std::vector<std::string> Rows(const Handle<RectTransform>& list) {
        std::vector<std::string> rows;
        GameObject& parent = list->Object();
        // Rows that are being replaced can still be children of the list while they wait for
        // destruction. Counting them would mix old and new rows when a test reads right after
        // UpdateUI.
        for (int index = 0; index < parent.ChildCount(); ++index)
            if (GameObject& row = parent.Child(index); !row.IsMarkedForDestruction())
                rows.push_back(row.FindChild("Text")->GetComponent<Text>()->GetText());
        return rows;
    }

    static void AdSucceeds(int times) {
        for (int ad = 0; ad < times; ++ad)
            AdManager::Instance()->onAdSuccess.Raise();
    }

    // Set by BuildPanel. After a restart it must not be used unless the panel is built again.
    VIPPanel* panel = nullptr;
    // Set by BuildBadge, which the hint test calls a second time after its restart.
    VIPProgressUI* badge = nullptr;
};

TEST_F(VipScreensTest, TheNextLevelShowsWhatIsMissing) {
    AdSucceeds(9);  // the level-up on the way opens the panel
    // Lets the opening started by the level-up run to its end before the texts are read.
    Seconds(1);
    panel->UpdateUI();
    EXPECT_EQ(TextOf(panel->currentLevelTitle), "VIP1签到权益");
    EXPECT_THAT(Rows(panel->currentRewardListParent), ::testing::ElementsAre("体力+5"));
    // Level 2 needs 15 ads and 9 are counted, which leaves 6.
    EXPECT_EQ(TextOf(panel->nextLevelTitle), "VIP2(差6次广告解锁)");
    EXPECT_EQ(TextOf(panel->nextLevelRequirement), "需要观看 6 次广告");
    // The bar measures the way from this level's requirement to the next: (9 - 5) / (15 - 5) =
    // 0.4, not 9 / 15 = 0.6.
    EXPECT_FLOAT_EQ(panel->progressFillImage->FillAmount(), 0.4f);
    EXPECT_EQ(TextOf(panel->progressText), "还差6次广告晋级");
    EXPECT_THAT(Rows(panel->nextRewardListParent), ::testing::ElementsAre("体力+5", "星屑币x9"));
    EXPECT_EQ(TextOf(badge->hintText), "x6");
    EXPECT_EQ(TextOf(badge->levelText), "VIP1");

    ASSERT_TRUE(panel->claimButton->Interactable());
    EXPECT_EQ(TextOf(panel->claimButtonText), "领取奖励");
    // The click handler is called directly, and the button and its caption change at once, with no
    // frame in between.
    panel->OnClaimButtonClick();
    EXPECT_FALSE(panel->claimButton->Interactable());
    EXPECT_EQ(TextOf(panel->claimButtonText), "今日已领取");
}

TEST_F(VipScreensTest, ALevelWithoutRewardsListsNoneAndTheTopLevelSaysSo) {
    panel->ShowPanel();
    // A current level without rewards gets one placeholder row. At the top level, by contrast, the
    // list for the next level stays empty.
    EXPECT_THAT(Rows(panel->currentRewardListParent), ::testing::ElementsAre("无奖励"));
    EXPECT_FALSE(panel->claimButton->Interactable());
    // Nothing has been claimed here. The caption follows whether a claim is possible, so it reads
    // the same as after a claim.
    EXPECT_EQ(TextOf(panel->claimButtonText), "今日已领取");

    // All 15 ads come without a frame between them, so levels 1 and 2 are both passed before the
    // panel can animate.
    AdSucceeds(15);
    Seconds(1);
    panel->UpdateUI();
    EXPECT_EQ(TextOf(panel->nextLevelTitle), "已达最高等级");
    EXPECT_EQ(TextOf(panel->progressText), "已达最高等级");
    EXPECT_FLOAT_EQ(panel->progressFillImage->FillAmount(), 1);
    EXPECT_TRUE(Rows(panel->nextRewardListParent).empty());
    EXPECT_EQ(TextOf(badge->hintText), "MAX");
}

TEST_F(VipScreensTest, ALevelUpDuringTheOpeningIsNotASecondOpening) {
    panel->ShowPanel();
    ASSERT_TRUE(panel->IsAnimating());
    // The fifth ad reaches level 1 while the panel is still opening.
    AdSucceeds(5);  // raises the level, which asks the panel to open
    EXPECT_TRUE(panel->IsAnimating());
    Seconds(1);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_TRUE(panel->panelRoot->ActiveSelf());
    panel->ClosePanel();
    // Closing is animated too, so Root is checked after a second has passed.
    Seconds(1);
    EXPECT_FALSE(panel->panelRoot->ActiveSelf());
}

TEST_F(VipScreensTest, TheHintPassesForACountedAdAndNotAtStart) {
    // The frames in which the panel and badge settle must not flash the hint, so the peak has to
    // be exactly 0.
    EXPECT_EQ(HintShownOver(3), 0);
    AdSucceeds(1);
    EXPECT_GT(HintShownOver(1), 0.9f);
    // Level 1 needs 5 ads and one is counted, so 4 are left.
    EXPECT_EQ(TextOf(badge->updateHintText), "仅剩4次广告晋级");

    // Started again with the ad counted: nothing new to tell.
    Restart();
    {
        // Just the badge is built again, as this part of the test doesn't touch the panel.
        ConstructionScope building;
        BuildBadge();
    }
    EXPECT_EQ(HintShownOver(3), 0);
    // The count comes from the store: 5 - 1 = 4 are still shown as missing, although no hint
    // appeared.
    EXPECT_EQ(TextOf(badge->hintText), "x4");
}

}  // namespace
}  // namespace Reelplot::Testing
