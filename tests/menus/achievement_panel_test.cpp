/*
 * Checks the achievement panel and the unlock popups against a real achievement manager and
 * currency manager. The fixture writes chapters, stories and achievements as resources, starts a
 * run and then builds the interface objects by hand. Unlocking goes through the manager, which the
 * panel and the popup queue follow; a claim goes from a row's button to the gold balance and is
 * remembered by the manager. Animations and popups are stepped by advancing the run, so many
 * checks depend on how much time has passed.
 */
#include "economy/currency_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "live_figures.h"
#include "menus/achievement_item_ui.h"
#include "menus/achievement_unlock_queue.h"
#include "menus/achievement_unlock_view.h"
#include "menus/achievement_view.h"
#include "progress/achievement_manager.h"
#include "progress/progress_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// The entries differ where the screens do: a1 and a3 pay coins, a2 pays none, and a4 names a
// chapter that is not in the chapter list. Changing the count or the rewards changes the rates and
// balances expected below.
constexpr std::string_view Achievements = R"({"achievements": [
    {"achievementId": "a1", "chapterId": "c1", "title": "初见", "description": "第一次", "coinReward": 10},
    {"achievementId": "a2", "chapterId": "c1", "title": "无奖", "coinReward": 0},
    {"achievementId": "a3", "chapterId": "c1", "title": "再会", "coinReward": 5},
    {"achievementId": "a4", "chapterId": "elsewhere", "title": "远方", "coinReward": 3}]})";

/// The managers with the achievements above, the panel and the unlock popups.
class AchievementScreens : public ProgressRun {
protected:
    // The resources have to be written before Start(), and the manager is added after it. The
    // second that follows gives it time to load, and the closing assertion keeps a test from
    // running on a half-filled list.
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2") + "]");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        WriteStory("c2", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        WriteResource("GameProduceFiles/Configs/achievements_config.json", Achievements);
        Start();
        manager = &GameObject::Create("AchievementManager").AddComponent<AchievementManager>();
        run->Seconds(1);
        ASSERT_EQ(manager->GetAchievements().size(), 4u);
    }

    AchievementView& AddPanel() {
        // Stays open until the function returns, so the references below are all filled in within
        // the same scope.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Achievements");
        AchievementView& view = object.AddComponent<AchievementView>();
        GameObject& panel = GameObject::Create("Panel", &object);
        view.rootPanel = panel;
        view.achievementContainer = GameObject::Create("Rows", &panel).Transform();
        view.completionRateText = GameObject::Create("Rate", &panel).AddComponent<Text>();
        view.chapterFilter = GameObject::Create("Filter", &panel).AddComponent<Dropdown>();
        view.closeButton = GameObject::Create("Close", &panel).AddComponent<Button>();
        // The function builds one row under the root it is given. The amount text is a child of
        // the reward button, so hiding the button hides the amount with it.
        view.achievementItemTemplate = {"Row", [](GameObject& root) {
                                            AchievementItemUI& row = root.AddComponent<AchievementItemUI>();
                                            row.canvasGroup = root.AddComponent<CanvasGroup>();
                                            row.titleText = GameObject::Create("Title", &root).AddComponent<Text>();
                                            row.chapterText = GameObject::Create("Chapter", &root).AddComponent<Text>();
                                            row.lockIcon = GameObject::Create("Lock", &root).AddComponent<Image>();
                                            GameObject& reward = GameObject::Create("Reward", &root);
                                            row.rewardButton = reward.AddComponent<Button>();
                                            row.coinAmountText =
                                                GameObject::Create("Coins", &reward).AddComponent<Text>();
                                        }};
        return view;
    }

    // Gives the ids of the rows now listed, which lets a test compare the whole filtered list in
    // one step.
    static std::vector<std::string> Rows(const AchievementView& view) {
        std::vector<std::string> ids;
        for (const auto& [id, row] : view.AchievementItems())
            ids.push_back(id);
        return ids;
    }
    // The id must belong to a listed row. One that the current filter leaves out has no entry to
    // return.
    static AchievementItemUI& Row(const AchievementView& view, const std::string& id) {
        return *view.AchievementItems().at(id)->GetComponent<AchievementItemUI>();
    }
    static bool RewardShown(const AchievementItemUI& row) { return row.rewardButton->Object().ActiveSelf(); }

    AchievementManager* manager = nullptr;
};

TEST_F(AchievementScreens, ListsEveryAchievementOrOneChaptersWithTheOverallRate) {
    AchievementView& view = AddPanel();
    // Unlocked before the panel opens, so Show() has to pick it up from the manager. One of four
    // gives 25%.
    manager->UnlockAchievement("a1");
    view.Show();
    EXPECT_TRUE(view.rootPanel->ActiveSelf());
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"a1", "a2", "a3", "a4"}));
    EXPECT_EQ(view.completionRateText->GetText(), "完成率: 25%");
    EXPECT_EQ(Row(view, "a1").chapterText->GetText(), ChapterRecord("c1").chapterName);
    // The chapter of a4 is not in the list, so its row shows a fallback name and is still listed.
    EXPECT_EQ(Row(view, "a4").chapterText->GetText(), "未知章节");
    // One entry for all chapters and one each for c1 and c2. The chapter named by a4 gets none.
    ASSERT_EQ(view.chapterFilter->Options().size(), 3u);
    EXPECT_EQ(view.chapterFilter->Options()[0].text, "全部章节");

    view.OnChapterFilterChanged(2);  // c2: none of its own
    EXPECT_TRUE(Rows(view).empty());
    // The rate is taken over all achievements and not over the filtered rows, so an empty list
    // still shows 25%.
    EXPECT_EQ(view.completionRateText->GetText(), "完成率: 25%");
    // Index 0 stands for all chapters, so a chapter's position in the list is the index less one.
    view.OnChapterFilterChanged(1);
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"a1", "a2", "a3"}));
    view.OnChapterFilterChanged(7);  // past the chapters: the filter stays
    EXPECT_EQ(view.CurrentChapterId(), "c1");
    view.OnChapterFilterChanged(0);
    EXPECT_EQ(Rows(view).size(), 4u);
}

TEST_F(AchievementScreens, AnUnlockedRewardIsClaimedOnceAndOnlyWithCoins) {
    manager->UnlockAchievement("a1");
    manager->UnlockAchievement("a2");
    AchievementView& view = AddPanel();
    view.Show();
    CurrencyManager& gold = *CurrencyManager::Instance();
    // The balance is read first and the reward compared as a difference, which leaves the test
    // free of the starting amount.
    const int before = gold.GetCurrency("gold");
    EXPECT_FALSE(RewardShown(Row(view, "a2"))) << "no coins, no button";
    EXPECT_FALSE(RewardShown(Row(view, "a3"))) << "locked";
    ASSERT_TRUE(RewardShown(Row(view, "a1")));
    EXPECT_EQ(Row(view, "a1").coinAmountText->GetText(), "10");

    // Pressing and then claiming directly, with no time between, covers a second claim that comes
    // before the button has gone. The 10 coins must be paid once.
    Row(view, "a1").rewardButton->Press();
    Row(view, "a1").ClaimReward();
    EXPECT_EQ(gold.GetCurrency("gold"), before + 10);
    EXPECT_TRUE(manager->HasClaimedReward("a1"));
    // The button is given time to disappear before it is checked. The payment and the claim above
    // are already in place without that wait.
    run->Seconds(1);
    EXPECT_FALSE(RewardShown(Row(view, "a1")));

    // A new showing, and a new run, read the claim from the manager.
    view.Hide();
    run->Seconds(1);
    view.Show();
    EXPECT_FALSE(RewardShown(Row(view, "a1")));
    // Claiming by a direct call goes round the hidden button, so the refusal must come from the
    // remembered claim and not from the interface.
    Row(view, "a1").ClaimReward();
    EXPECT_EQ(gold.GetCurrency("gold"), before + 10);
}

TEST_F(AchievementScreens, AnAchievementUnlockedWhileShownFadesOutAndBackUnlocked) {
    AchievementView& view = AddPanel();
    view.Show();
    // The reference is kept across the unlock and read again at the end, so the panel has to
    // update this row in place and not rebuild the list.
    AchievementItemUI& row = Row(view, "a3");
    EXPECT_TRUE(row.lockIcon->Object().ActiveSelf());
    manager->UnlockAchievement("a3");
    // A quarter of a second in, the row is on the faint side of its fade. Half a second later it
    // is back at full alpha with the lock gone and the reward on offer.
    run->Seconds(0.25f);
    EXPECT_LT(row.canvasGroup->Alpha(), 0.5f);
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(row.canvasGroup->Alpha(), 1);
    EXPECT_FALSE(row.lockIcon->Object().ActiveSelf());
    EXPECT_TRUE(RewardShown(row));
    // The overall rate follows the unlock too, without another Show().
    EXPECT_EQ(view.completionRateText->GetText(), "完成率: 25%");
}

TEST_F(AchievementScreens, HidingScalesThePanelAwayAndDeactivatesIt) {
    AchievementView& view = AddPanel();
    view.Show();
    // Opening is animated as well, so the scale is checked at 1 before closing. Otherwise the
    // second half could start from a panel that had never fully opened.
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(view.rootPanel->Transform().LocalScale().x, 1);
    view.closeButton->Press();
    run->Seconds(0.5f);
    EXPECT_FALSE(view.rootPanel->ActiveSelf());
}

TEST_F(AchievementScreens, ShowingAndHidingFiftyTimesLeavesNothingBehind) {
    manager->UnlockAchievement("a1");
    AchievementView& view = AddPanel();
    // The waits give the opening and the closing time to run before the next call.
    const auto cycle = [&] {
        view.Show();
        run->Seconds(0.4f);
        view.Hide();
        run->Seconds(0.3f);
    };
    // One round runs before the figures are taken, so that whatever the first showing creates and
    // keeps is part of the baseline. The loop from 1 to 49 then brings the total to fifty, and
    // growth in any later round would break the equality.
    cycle();
    const LiveFigures first;
    for (int time = 1; time < 50; ++time)
        cycle();
    EXPECT_EQ(LiveFigures(), first);
}

// ---- Unlock popups ----

class AchievementPopups : public AchievementScreens {
protected:
    // The popups are created under the canvas and not under the queue, so the canvas is kept for
    // Shown() to search. AddQueue() must therefore run before Shown().
    void AddQueue() {
        ConstructionScope scope;
        GameObject& canvas = GameObject::Create("Canvas");
        queue = &GameObject::Create("Queue").AddComponent<AchievementUnlockQueue>();
        queue->parentCanvas = canvas.Transform();
        queue->unlockViewTemplate = {"Popup", [](GameObject& root) {
                                         root.Transform().SetSizeDelta({600, 120});
                                         AchievementUnlockView& popup = root.AddComponent<AchievementUnlockView>();
                                         root.AddComponent<CanvasGroup>();
                                         popup.titleText = GameObject::Create("Title", &root).AddComponent<Text>();
                                     }};
        canvasObject = &canvas;
    }
    /// The popup on screen, if any.
    AchievementUnlockView* Shown() const {
        // A popup marked for destruction can still be among the children for a while. Skipping it
        // keeps a finished popup from being taken for the current one.
        for (int i = 0; i < canvasObject->ChildCount(); ++i)
            if (!canvasObject->Child(i).IsMarkedForDestruction())
                return canvasObject->Child(i).GetComponent<AchievementUnlockView>();
        return nullptr;
    }

    AchievementUnlockQueue* queue = nullptr;
    GameObject* canvasObject = nullptr;
};

TEST_F(AchievementPopups, UnlocksOfOneFrameShowOneAfterAnotherInTheirOrder) {
    AddQueue();
    run->Frames(1);
    // The order differs from the one in the configuration, so the titles prove that the queue
    // follows the unlocks. The last id belongs to no achievement and must produce no popup.
    for (const char* id : {"a3", "a1", "a2", "unknown"})
        manager->UnlockAchievement(id);
    std::vector<std::string> titles;
    // 720 frames are twelve seconds, enough for three popups in turn. A title is noted when it
    // differs from the last one noted, so a popup that stays for many frames counts once.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        if (AchievementUnlockView* popup = Shown())
            if (titles.empty() || titles.back() != popup->titleText->GetText())
                titles.push_back(popup->titleText->GetText());
        run->Frames(1);
    }
    // The achievement without coins is announced like the others.
    EXPECT_EQ(titles, (std::vector<std::string>{"解锁成就：再会", "解锁成就：初见", "解锁成就：无奖"}));
    EXPECT_FALSE(queue->IsShowing());
}

TEST_F(AchievementPopups, APopupSlidesFromAboveToRestUnderTheTopAndStopsWithTime) {
    AddQueue();
    run->Frames(1);
    manager->UnlockAchievement("a1");
    // Looked up with no frame in between: an idle queue shows its popup within the unlocking call.
    AchievementUnlockView* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // The popup waits at 220, above the top edge, and comes to rest at -80, below it. After one
    // second it has arrived.
    EXPECT_FLOAT_EQ(popup->OffScreenPos().y, 220);
    EXPECT_FLOAT_EQ(popup->OnScreenPos().y, -80);
    run->Seconds(1);
    EXPECT_FLOAT_EQ(popup->Transform().AnchoredPosition().y, -80);

    // Three seconds pass with the time scale at 0, and the same popup is still there. Once the
    // scale is back at 1, the same three seconds are enough for it to leave.
    Engine::Time().timeScale = 0;
    run->Seconds(3);
    EXPECT_EQ(Shown(), popup) << "held while the game's time stands";
    Engine::Time().timeScale = 1;
    run->Seconds(3);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
