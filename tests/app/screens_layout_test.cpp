// Where toasts and notices rest over the shop, the recharge window and the story, on every screen shape: clear of
// the headings, offers and bars they would otherwise hide.

#include "economy/currency_manager.h"
#include "economy/currency_recharge_panel_controller.h"
#include "economy/currency_view.h"
#include "economy/inventory_notification_manager.h"
#include "economy/item_obtained_popup.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game_options.h"
#include "player/view/notification_popup.h"
#include "shop/categories_renderer.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_view.h"
#include "screen_shapes.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"
#include "ui/common/toast_manager.h"
#include "ui/common/variable_change_notification.h"
#include "ui/common/variable_change_notification_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Reelplot {
namespace {

using Engine::Json;
using Testing::OnScreen;
using Testing::Overlap;
using Testing::screenShapes;

/// The toasts on screen now.
std::vector<const GameObject*> Toasts() {
    std::vector<const GameObject*> toasts;
    if (const GameObject* container = GameObject::Find("ToastContainer", true))
        for (int index = 0; index < container->ChildCount(); ++index)
            toasts.push_back(&container->Child(index));
    return toasts;
}

/// The titles and captions of the shop's zones on show.
std::vector<const GameObject*> ShopHeadings() {
    std::vector<const GameObject*> headings;
    const ShopController* shop = FindObjectOfType<ShopController>();
    if (!shop || !shop->category || !shop->category->categoriesContainer)
        return headings;
    const GameObject& row = shop->category->categoriesContainer->Object();
    for (int index = 0; index < row.ChildCount(); ++index)
        for (const char* name : {"Title", "Caption"})
            if (const GameObject* heading = row.Child(index).FindChild(name); heading && heading->ActiveInHierarchy())
                headings.push_back(heading);
    return headings;
}

/// A game of one chapter, whose first clip shows the gold bar, with a shop of one category and the recharge window,
/// its hub up on a screen of this size.
class ScreensLayout {
public:
    ScreensLayout(const Testing::TempFolder& folder, int width, int height) : height(static_cast<float>(height)) {
        const auto write = [&folder](const std::string& relative, std::string_view text) {
            folder.Write("content/resources/" + relative, text);
        };
        write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        write("GameProduceFiles/Configs/ChaptersData/c1.json", R"({"startNodeId": "room",
            "videoNodes": [{"nodeId": "room", "currencyViewMode": 1, "nextNodeIds": ["ask"]}],
            "choiceNodes": [{"nodeId": "ask", "choiceText": "去杂货铺看看", "nextNodeIds": ["room"]}]})");
        write("GameProduceFiles/Configs/ShopData.json", R"({"categories": [{"id": "lane", "name": "巷口杂货",
            "items": [{"id": "tea", "name": "一碗姜茶", "price": 10},
                {"id": "candy", "name": "姜糖", "price": 5, "isRepeatablePurchase": true, "maxPurchaseCount": 5}]}]})");
        write("Config/local_config.json", Testing::QuietLocalConfig());
        write("GameProduceFiles/Configs/GameFuncConfig.json",
              Testing::QuietGameFuncConfig(
                  R"({"name": "金币充值面板配置", "config": ["是", "6|60|;30|330|;68|800|", "否", "是", "5", "5"]})"));
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        options.screenWidth = width;
        options.screenHeight = height;
        options.dataFolder = folder / ("data-" + std::to_string(width));
        game = std::make_unique<Testing::Driver>(options);
        Do({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Wait(2);
    }

    void Wait(double seconds) { Do({{"do", "wait"}, {"seconds", seconds}}); }

    void Do(const Json& command) {
        const Json answer = game->Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

    /// Every toast on screen lies clear of the objects and inside the screen's height.
    void ExpectToastsClearOf(const std::vector<const GameObject*>& objects) const {
        const std::vector<const GameObject*> toasts = Toasts();
        ASSERT_FALSE(toasts.empty());
        for (const GameObject* toast : toasts) {
            const auto toastArea = OnScreen(*toast);
            for (const GameObject* object : objects)
                EXPECT_FALSE(Overlap(toastArea, OnScreen(*object))) << object->Name();
            EXPECT_GE(toastArea[1], 0);
            EXPECT_LE(toastArea[3], height);
        }
    }

private:
    float height;
    std::unique_ptr<Testing::Driver> game;
};

// A purchase's toast in the shop: above the middle, where the zones' titles and captions stand, it comes to rest under
// them; on a portrait screen the battle pass's tile lies under it.
TEST(ScreensLayoutTest, AToastInTheShopLeavesTheZonesHeadingsReadable) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensLayout game(folder, width, height);
        game.Do({{"do", "tap"}, {"name", "ShopButton"}});
        game.Wait(1);
        ToastManager::Show("购买成功！");
        game.Wait(0.5);

        const std::vector<const GameObject*> headings = ShopHeadings();
        ASSERT_GE(headings.size(), 4U) << "the battle pass's, the featured tile's and the category's";
        game.ExpectToastsClearOf(headings);
    }
}

// A bought item's two popups in the shop, 勇气 +1 and "恭喜获得：姜糖", each clear of the other, of the shop's gold bar
// and of the zones' headings: a wide screen lays a zone's title where the 勇气 popup comes down, a portrait one puts
// the gold bar beside the item's popup.
TEST(ScreensLayoutTest, APurchasesPopupsLeaveEachOtherTheGoldAndTheHeadingsReadable) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensLayout game(folder, width, height);
        game.Do({{"do", "tap"}, {"name", "ShopButton"}});
        game.Wait(1);
        VariableChangeNotificationManager::Instance()->CreateNotification("勇气", 0, 1, nullptr);
        InventoryNotificationManager::Instance()->ShowNotification("姜糖", 2, nullptr);
        game.Wait(0.7);

        const ShopController* shop = FindObjectOfType<ShopController>();
        ASSERT_TRUE(shop && shop->shopCurrencyBar);
        const ItemObtainedPopup* item = ItemObtainedPopup::ActivePopup();
        ASSERT_TRUE(item && item->GetComponent<CanvasGroup>());
        EXPECT_GT(item->GetComponent<CanvasGroup>()->Alpha(), 0) << "it shows at once";
        const VariableChangeNotification* courage = FindObjectOfType<VariableChangeNotification>();
        ASSERT_TRUE(courage && courage->Object().FindChild("Panel"));
        std::vector<const GameObject*> readable = ShopHeadings();
        readable.push_back(&shop->shopCurrencyBar->Object());
        const std::pair<const char*, std::array<float, 4>> popups[] = {
            {"item", OnScreen(item->Object())}, {"勇气", OnScreen(*courage->Object().FindChild("Panel"))}};
        for (const auto& [name, area] : popups) {
            for (const GameObject* object : readable)
                EXPECT_FALSE(Overlap(area, OnScreen(*object))) << name << " over " << object->Name();
            EXPECT_GE(area[1], 0) << name;
            EXPECT_LE(area[3], static_cast<float>(height)) << name;
        }
        EXPECT_FALSE(Overlap(popups[0].second, popups[1].second));
    }
}

// An item bought from an opened card: "恭喜获得：…" comes within a moment, over the card and clear of its detail,
// while the card stays open.
TEST(ScreensLayoutTest, AnItemBoughtFromAnOpenedCardShowsItsPopupAtOnce) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensLayout game(folder, width, height);
        CurrencyManager::Instance()->SetCurrency(30);
        game.Do({{"do", "tap"}, {"name", "ShopButton"}});
        game.Wait(1);
        ShopItemView* card = nullptr;
        for (ShopItemView* shown : FindObjectsOfType<ShopItemView>())
            if (shown->ItemId() == "candy")
                card = shown;
        ASSERT_TRUE(card && card->expandButton && card->lockedPurchaseButton);
        card->expandButton->Press();
        game.Wait(1.2);
        ASSERT_TRUE(card->IsShowingDetail());
        card->lockedPurchaseButton->Press();
        // The purchase's toast, then the item its effect adds.
        InventoryNotificationManager::Instance()->ShowNotification("姜糖", 1, nullptr);
        game.Wait(0.7);
        ASSERT_TRUE(card->detailPanel && card->detailPanel->ActiveInHierarchy()) << "the card stays open";
        const ItemObtainedPopup* popup = ItemObtainedPopup::ActivePopup();
        ASSERT_TRUE(popup && popup->GetComponent<CanvasGroup>());
        EXPECT_GT(popup->GetComponent<CanvasGroup>()->Alpha(), 0.5f) << "it shows while the card is open";
        Canvas* own = popup->Object().GetComponentInParent<Canvas>(true);
        Canvas* cards = card->Object().GetComponentInParent<Canvas>(true);
        ASSERT_TRUE(own && cards);
        EXPECT_GT(own->RootCanvas().SortOrder(), cards->RootCanvas().SortOrder()) << "over the card's backdrop";
        const auto area = OnScreen(popup->Object());
        EXPECT_FALSE(Overlap(area, OnScreen(*card->detailPanel)));
        for (const GameObject* toast : Toasts())
            EXPECT_FALSE(Overlap(area, OnScreen(*toast)));
        EXPECT_GE(area[1], 0);
        EXPECT_LE(area[3], static_cast<float>(height));
    }
}

// The two toasts of an ad watched for gold in the recharge window: under and over the window, never on its offers,
// however little room a wide screen leaves around it.
TEST(ScreensLayoutTest, TheToastsOfAnAdForGoldLeaveTheRechargeOffersReadable) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensLayout game(folder, width, height);
        auto* recharge = FindObjectOfType<CurrencyRechargePanelController>(true);
        ASSERT_TRUE(recharge && recharge->rechargePanelRoot);
        recharge->OpenRechargePanel();
        game.Wait(1);
        ToastManager::Show("捐献成功，累计捐款0.10元");
        ToastManager::Show("获得 5 金币！");
        game.Wait(0.5);

        std::vector<const GameObject*> shown;
        for (const char* path : {"Window/Title", "Window/Offers", "Window/AdEntry", "Window/CloseButton"})
            if (const GameObject* part = recharge->rechargePanelRoot->FindChild(path); part && part->ActiveInHierarchy())
                shown.push_back(part);
        ASSERT_EQ(shown.size(), 4U);
        game.ExpectToastsClearOf(shown);
        // The whole window shows, a portrait screen included.
        const auto window = OnScreen(*recharge->rechargePanelRoot->FindChild("Window"));
        EXPECT_GE(window[0], 0);
        EXPECT_LE(window[2], static_cast<float>(width));
    }
}

// A checkpoint's notice at the top left, while the clip's gold bar shows there too: the bar goes under the notice.
TEST(ScreensLayoutTest, TheStorysGoldBarStaysClearOfACheckpointsNotice) {
    Testing::TempFolder folder;
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ScreensLayout game(folder, width, height);
        game.Do({{"do", "tap"}, {"text", "第一章"}});
        game.Do({{"do", "until"}, {"text", "去杂货铺看看"}});
        const GameObject* tagged = GameObject::FindWithTag("StoryCurrencyView");
        const CurrencyView* bar = tagged ? tagged->GetComponent<CurrencyView>() : nullptr;
        ASSERT_TRUE(bar && tagged->ActiveInHierarchy() && !bar->IsStoryCurrencyBarCollapsed()) << "the clip shows it";

        const GameObject* canvas = GameObject::Find("NotificationCanvas", true);
        ASSERT_TRUE(canvas);
        NotificationPopup* notices = canvas->GetComponentInChildren<NotificationPopup>(true);
        ASSERT_TRUE(notices && notices->popupPanel);
        notices->ShowNotification("检查点加载中", "检查点已加载", true);
        game.Wait(0.1);
        EXPECT_FALSE(Overlap(OnScreen(*tagged), OnScreen(*notices->popupPanel)));
    }
}

}  // namespace
}  // namespace Reelplot
