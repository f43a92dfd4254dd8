// Where the popups that come with a moment of play lie when several are up at once, on every screen shape.

#include "economy/currency_popup_view.h"
#include "economy/inventory_notification_manager.h"
#include "economy/item_obtained_popup.h"
#include "economy/task_item_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game_options.h"
#include "menus/announcement_window.h"
#include "player/view/notification_popup.h"
#include "progress/achievement_manager.h"
#include "screen_shapes.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"
#include "ui/common/toast_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Reelplot {
namespace {

using Engine::Json;
using Testing::OnScreen;
using Testing::Overlap;
using Testing::screenShapes;

/// A game of one chapter and one achievement, its hub up on a screen of this size.
class PopupsLayout {
public:
    PopupsLayout(const Testing::TempFolder& folder, int width, int height) {
        const auto write = [&folder](const std::string& relative, std::string_view text) {
            folder.Write("content/resources/" + relative, text);
        };
        write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        write("GameProduceFiles/Configs/ChaptersData/c1.json",
              R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        write("GameProduceFiles/Configs/achievements_config.json", R"({"achievements": [
            {"achievementId": "a1", "chapterId": "c1", "title": "窗外有人", "coinReward": 0}]})");
        write("Config/local_config.json", Testing::QuietLocalConfig());
        write("GameProduceFiles/Configs/GameFuncConfig.json", Testing::QuietGameFuncConfig());
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        options.screenWidth = width;
        options.screenHeight = height;
        options.dataFolder = folder / ("data-" + std::to_string(width));
        game = std::make_unique<Testing::Driver>(options);
        game->Handle({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Wait(2);
    }

    void Wait(double seconds) { game->Handle({{"do", "wait"}, {"seconds", seconds}}); }

    void Do(const Json& command) {
        const Json answer = game->Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

private:
    std::unique_ptr<Testing::Driver> game;
};

// A memory's notice at the top left, then an unlock: the popup comes down the middle of the screen, beside the notice
// where there is room and under it where the two would meet (portrait, where the notice reaches the middle).
TEST(PopupsLayoutTest, AnUnlockPopupComesDownClearOfANoticeAtTheTop) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PopupsLayout game(folder, width, height);
        const GameObject* canvas = GameObject::Find("NotificationCanvas", true);
        ASSERT_TRUE(canvas);
        NotificationPopup* notices = canvas->GetComponentInChildren<NotificationPopup>(true);
        ASSERT_TRUE(notices);
        notices->ShowNotification("记忆点已解锁", "记忆点已解锁", false);
        AchievementManager::Instance()->UnlockAchievement("a1");
        game.Wait(1);

        const GameObject* popup = GameObject::Find("AchievementUnlockPopup", true);
        ASSERT_TRUE(popup && popup->ActiveInHierarchy());
        ASSERT_TRUE(notices->popupPanel->ActiveInHierarchy()) << "the notice is still up";
        const auto popupArea = OnScreen(*popup);
        const auto noticeArea = OnScreen(*notices->popupPanel);
        EXPECT_FALSE(Overlap(popupArea, noticeArea));
        EXPECT_GE(popupArea[0], 0);
        EXPECT_LE(popupArea[2], width);
    }
}

// An ad's reward: its two toasts stack down from above the middle of the screen and the gold popup counts under them.
// Three toasts (a skipped death ad) stay clear of the top quarter, where the speed bar and the windows' titles are.
TEST(PopupsLayoutTest, TheToastsOfAnAdStayClearOfTheTopAndOfTheGoldPopup) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PopupsLayout game(folder, width, height);
        ToastManager::Show("感谢观看广告，获得2金币");
        ToastManager::Show("捐献成功，累计捐款0.10元");
        CurrencyPopupView::Show(2, {});
        game.Wait(0.5);
        ToastManager::Show("仅剩1次广告晋级");
        game.Wait(0.5);

        const CurrencyPopupView* popup = CurrencyPopupView::Instance();
        ASSERT_TRUE(popup && popup->popupRoot && popup->popupRoot->Object().ActiveInHierarchy());
        const auto popupArea = OnScreen(popup->popupRoot->Object());
        const GameObject* toasts = GameObject::Find("ToastContainer", true);
        ASSERT_TRUE(toasts);
        ASSERT_EQ(toasts->ChildCount(), 3);
        for (int index = 0; index < toasts->ChildCount(); ++index) {
            const auto toastArea = OnScreen(toasts->Child(index));
            if (index < 2) {
                EXPECT_FALSE(Overlap(popupArea, toastArea)) << index;
            }
            EXPECT_LT(toastArea[3], 0.75f * static_cast<float>(height)) << index;
        }
    }
}

// The day's gift comes as the announcement opens at start: the popup moves over or under the window, never on it, and
// keeps off it as it floats up until it has half faded. Where the window leaves no room for it (20:9), it waits for
// the window to close.
TEST(PopupsLayoutTest, TheDaysGiftRestsOffTheAnnouncement) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PopupsLayout game(folder, width, height);
        AnnouncementWindow* announcement = FindObjectOfType<AnnouncementWindow>(true);
        ASSERT_TRUE(announcement);
        // The gift comes first; the announcement opens over it as it pops in.
        InventoryNotificationManager::Instance()->ShowNotification("萤火虫瓶", 1, nullptr);
        game.Wait(0.3);
        announcement->ShowAnnouncement();
        const GameObject* panel = GameObject::Find("AnnouncementPanel", true);
        const GameObject* window = panel ? panel->FindChild("Window") : nullptr;
        ASSERT_TRUE(window);
        const auto shown = [] {
            const ItemObtainedPopup* popup = ItemObtainedPopup::ActivePopup();
            const CanvasGroup* group = popup ? popup->GetComponent<CanvasGroup>() : nullptr;
            return group && group->Alpha() >= 0.5f ? popup : nullptr;
        };
        bool cameOver = false;
        game.Wait(0.2);  // The rest of its pop-in, which overshoots its size for a moment.
        for (int step = 0; step < 23; ++step) {  // From its rest to its fading, a tenth of a second at a time.
            game.Wait(0.1);
            ASSERT_TRUE(window->ActiveInHierarchy());
            if (const ItemObtainedPopup* popup = shown()) {
                cameOver = true;
                const auto popupArea = OnScreen(popup->Object());
                EXPECT_FALSE(Overlap(popupArea, OnScreen(*window))) << step;
                EXPECT_GE(popupArea[1], 0) << step;
            }
        }
        if (cameOver)
            continue;
        ASSERT_TRUE(ItemObtainedPopup::ActivePopup()) << "it waits, first in the line";
        game.Do({{"do", "tap"}, {"text", "知道了"}});
        game.Wait(0.6);
        const ItemObtainedPopup* popup = shown();
        ASSERT_TRUE(popup) << "it comes once the window has closed";
        EXPECT_GE(OnScreen(popup->Object())[1], 0);
        EXPECT_LE(OnScreen(popup->Object())[3], height);
    }
}

// A claimed task's reward while the task list is up at the top left: the popup rests off the rows still to claim.
TEST(PopupsLayoutTest, ATasksRewardRestsOffTheRowsStillToClaim) {
    Testing::TempFolder folder;
    Testing::WriteOneChapter(folder, R"({"startNodeId": "room",
        "videoNodes": [{"nodeId": "room", "nextNodeIds": ["chores", "leave"]}, {"nodeId": "road"}],
        "choiceNodes": [{"nodeId": "leave", "choiceText": "出门", "nextNodeIds": ["road"]}],
        "taskNodes": [{"nodeId": "chores", "maxDisplayCount": 3, "tasks": [
            {"taskName": "收下门缝里的信", "conditions": [{"variableName": "coin", "operation": 4, "value": "0"}]},
            {"taskName": "攒下 5 枚金币", "conditions": [{"variableName": "coin", "operation": 4, "value": "5"}]},
            {"taskName": "灯里还有油", "conditions": [{"variableName": "coin", "operation": 4, "value": "9"}]}]}]})");
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::unique_ptr<Testing::Driver> game = Testing::EnterOneChapter(folder, width, height);
        Testing::Ok(*game, {{"do", "until"}, {"text", "灯里还有油"}});
        Testing::Ok(*game, {{"do", "wait"}, {"seconds", 1}});
        InventoryNotificationManager::Instance()->ShowNotification("萤火虫瓶", 1, nullptr);
        Testing::Ok(*game, {{"do", "wait"}, {"seconds", 0.7}});

        const ItemObtainedPopup* popup = ItemObtainedPopup::ActivePopup();
        ASSERT_TRUE(popup);
        const auto popupArea = OnScreen(popup->Object());
        int rows = 0;
        for (const TaskItemView* row : FindObjectsOfType<TaskItemView>()) {
            ++rows;
            EXPECT_FALSE(Overlap(popupArea, OnScreen(row->Object()))) << row->Object().Name();
        }
        EXPECT_EQ(rows, 3);
        EXPECT_GE(popupArea[1], 0);
        EXPECT_LE(popupArea[3], height);
    }
}

}  // namespace
}  // namespace Reelplot
