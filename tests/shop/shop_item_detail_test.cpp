/*
 * Exercises the full detail view of a shop item and the container that binds cards to items by
 * name, both against a running shop. The fixture builds the view by hand from child objects; tests
 * show an item, tap the buttons and compare toasts with gold, count and bought state. A purchase
 * behind an ad is followed through failure and success. The last test walks through the
 * container's bindings in order, since each step relies on those added before.
 */
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_container.h"
#include "shop/shop_item_detail_view.h"
#include "shop/shop_item_view.h"
#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view Variables = R"([
    {"name": "好感", "type": 1, "persistenceType": 1, "defaultValue": "0"}])";

/// A tea, a key that needs affection of 3, a gift after a rewarded ad, and a repeatable bun to use.
const std::string Catalogue = ShopRun::OneCategory(R"(
    {"id": "tea", "name": "茶", "description": "热的", "price": 10},
    {"id": "key", "name": "钥匙", "price": 5, "purchaseConditions": [
        {"type": "variable_greater_equal", "key": "好感", "intValue": 3}]},
    {"id": "gift", "name": "礼物", "price": 20, "requireAd": true, "adType": "rewarded"},
    {"id": "bun", "name": "包子", "price": 5, "isRepeatablePurchase": true, "effectTrigger": "use"},
    {"id": "tea", "name": "茶", "price": 99})");

class ShopItemDetailTest : public ShopRun {
protected:
    ShopItemDetailTest() {
        StartShop(Catalogue, Variables);
        // Lives until the constructor ends, so the view and its children are put together within
        // it.
        ConstructionScope scope;
        GameObject& root = GameObject::Create("Detail", &canvas->Object());
        view = &root.AddComponent<ShopItemDetailView>();
        view->canvasGroup = root.AddComponent<CanvasGroup>();
        view->beforeVideoPlayer = GameObject::Create("Before", &root).AddComponent<VideoPlayer>();
        view->afterVideoPlayer = GameObject::Create("After", &root).AddComponent<VideoPlayer>();
        view->closeButton = GameObject::Create("Close", &root).AddComponent<Button>();
        GameObject& purchase = GameObject::Create("Purchase", &root);
        view->purchaseButton = purchase.AddComponent<Button>();
        // The label is a child of the purchase button and is not assigned to the view, which has
        // to find it there.
        label = &GameObject::Create("Label", &purchase).AddComponent<Text>();
        view->useButton = GameObject::Create("Use", &root).AddComponent<Button>();
        view->nameText = GameObject::Create("Name", &root).AddComponent<Text>();
        view->priceText = GameObject::Create("Price", &root).AddComponent<Text>();
        view->countText = GameObject::Create("Count", &root).AddComponent<Text>();
    }

    /// Gold, count and whether the item is bought: what a refused purchase leaves alone.
    std::string State(const std::string& id) {
        // For example "15 0 1" means 15 gold, none in hand, bought.
        return std::to_string(currency->GetCurrency()) + " " + std::to_string(Item(id).count) + " " +
               std::to_string(Item(id).isPurchased);
    }

    // Raises the click directly, so a disabled button does not stop it and the view's own checks
    // are put to the test.
    void Tap(const Handle<Button>& button) {
        button->onClick.Raise();
        run->Frames(1);
    }

    ShopItemDetailView* view = nullptr;
    Text* label = nullptr;
};

TEST_F(ShopItemDetailTest, TheViewStartsHiddenAndShowsTheItemsTexts) {
    // The view hides itself at the start but must still register as the instance, since callers
    // reach it through that while it is hidden.
    EXPECT_FALSE(view->Object().ActiveSelf());
    EXPECT_EQ(ShopItemDetailView::Instance(), view);
    // Less than the tea's price of 10, so the price takes the colour for insufficient gold.
    currency->SetCurrency(5);
    view->Show(Item("tea"));
    // Outlasts the fade, after which the alpha must have reached 1.
    run->Seconds(0.5f);
    EXPECT_TRUE(view->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(view->canvasGroup->Alpha(), 1);
    EXPECT_EQ(view->nameText->GetText(), "茶");
    EXPECT_EQ(view->priceText->GetText(), "10");
    EXPECT_EQ(view->priceText->GetColor(), view->insufficientColor);
    EXPECT_EQ(view->countText->GetText(), "使用 x0");
    EXPECT_EQ(label->GetText(), "购买");
    // Shown while the view is still open: the texts must change to the new item without a close in
    // between.
    view->Show(Item("gift"));
    EXPECT_EQ(label->GetText(), "购买 (激励视频)");
    Tap(view->closeButton);
    run->Seconds(0.5f);
    EXPECT_FALSE(view->Object().ActiveSelf());
}

TEST_F(ShopItemDetailTest, RefusedPurchasesToastTheirReasonAndChangeNothing) {
    currency->SetCurrency(8);
    view->Show(Item("tea"));
    Tap(view->purchaseButton);
    EXPECT_EQ(State("tea"), "8 0 0");

    // The card's button is disabled while the conditions fail; the detail refuses as well.
    view->Show(Item("key"));
    Tap(view->purchaseButton);
    EXPECT_EQ(State("key"), "8 0 0");
    std::string reason;
    // The expected text comes from the shop, so the view must pass on the shop's reason unchanged.
    EXPECT_FALSE(shop->CanPurchase(&Item("key"), reason));
    EXPECT_THAT(Toasts(), ElementsAre("金币不足", reason));

    variables->SetVariable("好感", VariableValue(3));
    currency->SetCurrency(20);
    Tap(view->purchaseButton);
    // The key can be bought once. The second tap must toast that and leave the gold at 20 - 5 =
    // 15.
    Tap(view->purchaseButton);
    // The count stays 0 because the key is neither repeatable nor used later; isPurchased alone
    // records the purchase.
    EXPECT_EQ(State("key"), "15 0 1");
    EXPECT_THAT(Toasts(), ElementsAre("金币不足", reason, "购买成功！", "商品已购买"));
}

TEST_F(ShopItemDetailTest, AnAdPurchaseToldSuccessOnlyOnceTheShopReportsIt) {
    currency->SetCurrency(50);
    view->Show(Item("gift"));
    AdsEnd(AdOutcome::NoFill);
    Tap(view->purchaseButton);
    run->Seconds(20);  // Past the ad's loading deadline.
    // No ad came, so there is no charge and no toast of success, only the announcement from the
    // tap.
    EXPECT_EQ(State("gift"), "50 0 0");
    EXPECT_THAT(Toasts(), ElementsAre("即将播放激励视频，请稍候..."));

    AdsEnd(AdOutcome::Reward);
    Tap(view->purchaseButton);
    // The failed attempt must not block a new one, which announces its ad again.
    EXPECT_THAT(Toasts(), ElementsAre("即将播放激励视频，请稍候...", "即将播放激励视频，请稍候..."));
    run->Seconds(20);
    // 50 - 20, charged once and only for the attempt whose ad gave a reward.
    EXPECT_EQ(State("gift"), "30 0 1");
    EXPECT_EQ(Toasts().back(), "激励视频播放完成，购买成功！");
    EXPECT_EQ(Toasts().size(), 3u);
}

TEST_F(ShopItemDetailTest, UsingNeedsAnItemInHandAndThenPlaysTheAfterVideo) {
    currency->SetCurrency(50);
    view->Show(Item("bun"));
    // With a count of 0 the use is refused by a toast and no video is switched.
    Tap(view->useButton);
    EXPECT_THAT(Toasts(), ElementsAre("请购买道具"));
    Tap(view->purchaseButton);
    EXPECT_EQ(Item("bun").count, 1);
    Tap(view->useButton);
    EXPECT_EQ(Item("bun").count, 0);
    // Using the bun swaps the two players' objects, so only one of the videos is visible.
    EXPECT_FALSE(view->beforeVideoPlayer->Object().ActiveSelf());
    EXPECT_TRUE(view->afterVideoPlayer->Object().ActiveSelf());
}

TEST_F(ShopItemDetailTest, TheContainerBindsItsCardsToTheFirstItemOfEachName) {
    ShopItemContainer& container = GameObject::Create("Featured", &canvas->Object()).AddComponent<ShopItemContainer>();
    EXPECT_EQ(container.FindItemByName("茶"), &Item("tea"));  // The first of the two teas.
    EXPECT_EQ(container.FindItemByName(""), nullptr);
    ShopItemView& card = GameObject::Create("Card", &container.Object()).AddComponent<ShopItemView>();
    // The same card goes in under two names, and the empty name is refused with a warning. That
    // leaves two bindings, of which one remains after the removal below.
    container.AddShopItemView("茶", card);
    container.AddShopItemView("", card);
    container.AddShopItemView("没有", card);
    EXPECT_EQ(Logged("[ShopItemContainer] 添加商品视图失败：参数无效"), 1);
    // Without a controller the container logs the lack and binds nothing; the card keeps an empty
    // id.
    container.InitializeShopItems();
    EXPECT_EQ(Logged("[ShopItemContainer] 商店控制器未设置！"), 1);
    EXPECT_THAT(card.ItemId(), IsEmpty());

    container.shopController = GameObject::Create("Shop").AddComponent<ShopController>();
    container.InitializeShopItems();
    EXPECT_EQ(Logged("[ShopItemContainer] 未找到商品数据！ItemName: 没有"), 1);
    EXPECT_EQ(card.ItemId(), "tea");  // The last binding wins: "没有" found nothing.
    // Takes away the binding by its name; the card itself stays bound to the tea.
    container.RemoveShopItemView("没有");
    EXPECT_EQ(container.shopItemViews.size(), 1u);
    EXPECT_EQ(container.GetShopItemView("茶"), &card);
}

}  // namespace
}  // namespace Reelplot::Testing
