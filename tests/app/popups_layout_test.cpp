// Where the popups that come with a moment of play lie when several are up at once, on every screen shape.

#include "economy/currency_popup_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "game_options.h"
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

}  // namespace
}  // namespace Reelplot
