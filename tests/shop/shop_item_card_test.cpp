/*
 * Drives shop cards through their buttons and compares what they show with the toasts, the gold
 * and the shop's own records. Card makes a card for an item of the shared catalogue, and a few
 * frames or a second are run before its state is read, because layout and animation take time.
 * Purchases that need an ad finish in Watch, with the outcome last chosen by AdsEnd. The later
 * tests follow a card from its slot in the list to the centre of the canvas and back.
 */
#include "card_run.h"
#include "engine/scene/time.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 好感 starts at 0, so the letter's condition of at least 3 fails until a test sets it to 3. 体力
// starts at 9, which leaves room for the bun's effect of -1.
constexpr std::string_view Variables = R"([
    {"name": "茶", "type": 2, "persistenceType": 2, "defaultValue": "0"},
    {"name": "体力", "type": 1, "persistenceType": 2, "defaultValue": "9"},
    {"name": "好感", "type": 1, "persistenceType": 1, "defaultValue": "0"}])";

/// A tea, a bun that can be bought twice and takes stamina when used, a letter for affection of 3, a gift after a
/// rewarded ad, a battle-pass reward after three ads.
std::string Catalogue() {
    return ShopRun::OneCategory(R"(
        {"id": "tea", "name": "茶", "price": 30, "effects": [{"variableName": "茶", "value": "2", "operation": 0}]},
        {"id": "bun", "name": "包子", "price": 10, "isRepeatablePurchase": true, "maxPurchaseCount": 2,
         "effectTrigger": "use", "effects": [{"variableName": "体力", "value": "1", "operation": 1},
                                             {"variableName": "好感", "value": "5", "operation": 4}]},
        {"id": "letter", "name": "信", "price": 5, "purchaseConditions": [
            {"type": "variable_greater_equal", "key": "好感", "intValue": 3}]},
        {"id": "gift", "name": "礼物", "price": 20, "requireAd": true, "adType": "Rewarded"},
        {"id": "pass", "name": "战令礼包", "price": 50, "isBattlePassItem": true, "requiredAdCount": 3})");
}

class ShopItemCardTest : public CardRun {
protected:
    ShopItemCardTest() {
        StartCards(Catalogue(), Variables);
        // Ads end with a reward unless a test chooses another outcome before its ad is shown.
        AdsEnd(AdOutcome::Reward);
    }

    /// What the face says and offers, in one line.
    std::string Face(const ShopItemView& card) const {
        // The parts come in a fixed order: name, price, button, marks, counts. Hidden parts are
        // left out, so an expected string also proves that nothing else is on show.
        std::string line = Said(card.nameText) + " " + Said(card.priceText);
        if (Shown(card.purchaseButton))
            line += " [" + Said(card.purchaseButton->Object().GetComponentInChildren<Text>(true)) +
                    (card.purchaseButton->IsInteractable() ? "]" : " 不可用]");
        for (const auto& [part, shown] : {std::pair{"未满足", Shown(card.soldOutLabel)},
                                          {"已拥有", Shown(card.purchasedLabel)},
                                          {"红点", Shown(card.redDot)},
                                          {"锁", Shown(card.lockedOverlay)}})
            if (shown)
                line += std::string(" ") + part;
        for (const Handle<Text>& label : {card.countText, card.remainingCountText, card.requiredAdCountText})
            if (Shown(label))
                line += " " + Said(label);
        return line;
    }

    void Open(ShopItemView& card) {
        card.expandButton->Press();
        // Longer than the opening animation, so the card is at rest in the centre when this
        // returns.
        run->Seconds(1);
    }

    void Close(ShopItemView& card) {
        card.blackBackground->GetComponent<Button>()->Press();
        run->Seconds(1);
    }

    int Gold() const { return currency->GetCurrency(); }
};

TEST_F(ShopItemCardTest, TheFaceFollowsEachKindOfItem) {
    // With 25 gold the red dot marks what can be bought now: the bun at 10 and the gift at 20, not
    // the tea at 30. The letter costs just 5, but its condition fails, so it has no dot and its
    // button is off.
    currency->SetCurrency(25);
    struct Case {
        std::string id;
        std::string face;
    };
    const std::vector<Case> cases = {
        {"tea", "茶 30 [购买] 锁"},
        {"bun", "包子 10 [购买] 红点 使用x0 库存x2"},
        {"letter", "信 5 [购买 不可用] 未满足 锁"},
        {"gift", "礼物 20 [购买 (激励视频)] 红点 锁"},
        {"pass", "战令礼包 50 锁 0/3次广告"},
    };
    for (const Case& item : cases) {
        ShopItemView& card = Card(item.id);
        // A new card needs a frame before its face shows the item's state.
        run->Frames(1);
        EXPECT_EQ(Face(card), item.face);
    }
}

TEST_F(ShopItemCardTest, ACardPurchaseChargesOnceAndRefusalsChangeNothing) {
    currency->SetCurrency(25);
    ShopItemView& tea = Card("tea");
    ShopItemView& bun = Card("bun", 1);
    ShopItemView& letter = Card("letter", 2);
    run->Frames(1);

    tea.purchaseButton->Press();
    // The letter's button is off; its flow, when reached anyway, still asks the conditions first.
    letter.purchaseButton->Press();
    // Press on a disabled button does nothing, while raising onClick runs its listeners
    // regardless. The two attempts together therefore bring one toast.
    letter.purchaseButton->onClick.Raise();
    std::string condition;
    // The text is taken from the shop, so the card must show the shop's reason word for word.
    EXPECT_FALSE(shop->CanPurchase(&Item("letter"), condition));
    EXPECT_THAT(Toasts(), ElementsAre("金币不足", condition));
    EXPECT_EQ(Gold(), 25);
    EXPECT_FALSE(Item("tea").isPurchased);
    EXPECT_FALSE(Item("letter").isPurchased);

    currency->SetCurrency(100);
    // The limit is two, so the third tap is refused with its own toast and costs nothing.
    for (int tap = 0; tap < 3; ++tap)
        bun.purchaseButton->Press();
    tea.purchaseButton->Press();
    tea.purchaseButton->onClick.Raise();  // Once bought, its button is gone.
    EXPECT_THAT(Toasts(), ElementsAre("金币不足", condition, "购买成功！", "购买成功！", "已达购买上限", "购买成功！",
                                      "商品已购买"));
    // 100 less two buns at 10 and one tea at 30.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Item("bun").count, 2);
    run->Frames(1);
    EXPECT_EQ(Face(tea), "茶 30 已拥有");
    // A repeatable item keeps its button at the limit; the red dot goes although 50 gold would pay
    // for another.
    EXPECT_EQ(Face(bun), "包子 10 [购买] 使用x2 库存x0");
    // Buying from the list leaves the closed cards closed.
    EXPECT_FALSE(Shown(tea.detailPanel));
    EXPECT_FALSE(Shown(tea.lockedDetailPanel));
}

TEST_F(ShopItemCardTest, AnAdGatedPurchaseToastsSuccessOnceTheItemIsBought) {
    currency->SetCurrency(100);
    ShopItemView& gift = Card("gift");
    run->Frames(1);
    for (int tap = 0; tap < 3; ++tap)
        gift.purchaseButton->Press();
    // The first tap starts the wait for the ad. The other two fall into that wait and must neither
    // toast nor queue a second purchase.
    EXPECT_THAT(Toasts(), ElementsAre("即将播放激励视频，请稍候..."));
    Watch();
    EXPECT_THAT(Toasts(), ElementsAre("即将播放激励视频，请稍候...", "激励视频播放完成，购买成功！"));
    // Charged once, 100 - 20, although the button was pressed three times.
    EXPECT_EQ(Gold(), 80);
    EXPECT_TRUE(Item("gift").isPurchased);
}

TEST_F(ShopItemCardTest, ARefusedAdBuysNothingAndToastsNoSuccess) {
    currency->SetCurrency(100);
    ShopItemView& gift = Card("gift");
    run->Frames(1);
    // The ad cannot be filled, so the purchase is given up without a charge.
    AdsEnd(AdOutcome::NoFill);
    gift.purchaseButton->Press();
    Watch();
    AdsEnd(AdOutcome::Reward);
    // If the card still waited for its old purchase, this rewarded ad would complete it and charge
    // 20 gold.
    ads->ShowRewardAd();  // Someone else's ad.
    Watch();
    const std::vector<std::string> said = Toasts();
    EXPECT_EQ(std::ranges::count(said, "激励视频播放完成，购买成功！"), 0) << ::testing::PrintToString(said);
    EXPECT_EQ(Gold(), 100);
    EXPECT_FALSE(Item("gift").isPurchased);

    // Bought later by another caller, the item brings the card no toast for the purchase it had given up.
    std::string reason;
    ASSERT_TRUE(shop->PurchaseItem("gift", reason));
    Watch();
    EXPECT_TRUE(Item("gift").isPurchased);
    EXPECT_EQ(std::ranges::count(Toasts(), "激励视频播放完成，购买成功！"), 0) << ::testing::PrintToString(Toasts());
}

TEST_F(ShopItemCardTest, TheCardSellsTheShopsCurrentRecordNotTheOneItWasGiven) {
    currency->SetCurrency(100);
    // A copy, not a reference: it goes on saying that the tea is not bought after the shop's
    // record has changed and been replaced.
    const ShopItem before = Item("tea");
    std::string reason;
    ASSERT_TRUE(shop->PurchaseItem("tea", reason));
    shop->LoadShopData();  // Every record is new.
    ShopItemView& card = Card("tea");
    // Hands the card the outdated copy. The card has to look the item up in the shop by its id, or
    // it would offer the tea again.
    card.Initialize(before, nullptr);
    run->Frames(1);
    EXPECT_FALSE(Shown(card.purchaseButton));
    card.purchaseButton->onClick.Raise();
    EXPECT_THAT(Toasts(), ElementsAre("商品已购买"));
    // One charge of 30 from the purchase above; the card's attempt added none.
    EXPECT_EQ(Gold(), 70);
}

TEST_F(ShopItemCardTest, TheLockedDetailSellsUnderTheCardsConditions) {
    currency->SetCurrency(100);
    ShopItemView& letter = Card("letter");
    Open(letter);
    ASSERT_TRUE(Shown(letter.lockedDetailPanel));
    EXPECT_EQ(Said(letter.lockedPriceText), "5金币");
    // The card is not bought yet, so the locked panel is on show. Its button answers a failing
    // condition with a toast and leaves record and gold alone.
    letter.lockedPurchaseButton->Press();
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_FALSE(Item("letter").isPurchased);
    EXPECT_EQ(Gold(), 100);

    // Exactly the required 3, which is enough for a "greater or equal" condition.
    variables->SetVariable("好感", VariableValue(3));
    letter.lockedPurchaseButton->Press();
    EXPECT_EQ(Toasts().back(), "购买成功！");
    EXPECT_EQ(Gold(), 95);
    // Bought while open, the detail turns to the unlocked one.
    EXPECT_TRUE(Shown(letter.detailPanel));
    EXPECT_FALSE(Shown(letter.lockedDetailPanel));
}

TEST_F(ShopItemCardTest, EffectsAreListedWithTheirOperationsSign) {
    ShopItemView& tea = Card("tea");
    Open(tea);
    // Operation 0 is written as a plus sign. In the bun's list below, operation 1 gives "体力-1" and
    // 4 gives "好感=5".
    EXPECT_EQ(Said(tea.lockedEffectText), "使用后：\n茶+2");
    Close(tea);
    ShopItemView& bun = Card("bun", 1);
    Open(bun);
    EXPECT_EQ(Said(bun.detailEffectText), "效果：\n体力-1\n好感=5");
}

TEST_F(ShopItemCardTest, TheRepeatableDetailBuysAndUsesWithItsCounts) {
    currency->SetCurrency(100);
    ShopItemView& bun = Card("bun");
    Open(bun);
    ASSERT_TRUE(Shown(bun.detailContainer));
    EXPECT_EQ(Said(bun.detailPriceText), "10金币");
    EXPECT_EQ(Said(bun.detailCountText) + " " + Said(bun.detailRemainingCountText), "使用x0 库存x2");
    // Nothing bought yet, so there is nothing to use.
    EXPECT_FALSE(bun.detailUseButton->IsInteractable());

    bun.detailPurchaseButton->Press();
    // One of the two allowed purchases is spent: one bun in hand and one left to buy.
    EXPECT_EQ(Said(bun.detailCountText) + " " + Said(bun.detailRemainingCountText), "使用x1 库存x1");
    ASSERT_TRUE(bun.detailUseButton->IsInteractable());
    bun.detailUseButton->Press();
    EXPECT_EQ(Said(bun.detailCountText), "使用x0");
    EXPECT_EQ(ShopValue("好感"), "5");     // Its effects wait for the use.
    bun.detailUseButton->onClick.Raise();  // Off now: none left.
    EXPECT_THAT(Toasts(), ElementsAre("购买成功！", "使用成功！", "库存不足，无法使用"));
    EXPECT_EQ(Gold(), 90);
}

// ---- opening and closing ----

TEST_F(ShopItemCardTest, ATappedCardGlidesToTheCentreEnlargedAndReturnsToItsSlot) {
    // Takes the first place in the list, so the tea has index 1. A card put back at the front by
    // mistake would then be noticed.
    Card("bun");
    ShopItemView& tea = Card("tea", 1);
    // The list has to place its cards before the slot is read.
    run->Frames(1);
    const RectTransform& rect = tea.Transform();
    const Vector2 slot = rect.AnchoredPosition();
    const int index = tea.Object().SiblingIndex();

    tea.expandButton->Press();
    tea.expandButton->Press();  // A second tap of the same click.
    run->Frames(10);
    EXPECT_EQ(tea.Object().Parent(), &canvas->Object()) << "drawn over the list";
    // The last child of the canvas is drawn on top of its other children.
    EXPECT_EQ(tea.Object().SiblingIndex(), canvas->Object().ChildCount() - 1);
    // Ten frames in, the scale must lie between its start of 1 and its end of about 2.21, which
    // shows that the card grows gradually.
    const float midway = rect.LocalScale().x;
    EXPECT_GT(midway, 1.2f);
    EXPECT_LT(midway, 2.1f);
    run->Seconds(1);
    // 90% of the canvas height: 0.9 × 1080 / 440.
    const float zoom = 0.9f * 1080 / 440;
    EXPECT_NEAR(rect.AnchoredPosition().x, 0, 0.01f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(rect.LocalScale().x, zoom, 1e-4f);
    EXPECT_NEAR(tea.blackBackground->GetComponent<Image>()->GetColor().a, 250.0f / 255, 1e-4f);
    EXPECT_TRUE(Shown(tea.blackBackground));
    EXPECT_EQ(Said(tea.detailTitleText), "茶");
    EXPECT_EQ(barShown, 1);

    Close(tea);
    EXPECT_EQ(tea.Object().Parent(), list);
    EXPECT_EQ(tea.Object().SiblingIndex(), index);
    // Parent, index, position and scale must all be restored exactly, otherwise the list would
    // shift a little with each opening.
    EXPECT_EQ(rect.AnchoredPosition(), slot);
    EXPECT_EQ(rect.LocalScale(), Vector2(1, 1));
    EXPECT_FALSE(Shown(tea.blackBackground));
    EXPECT_FALSE(tea.IsShowingDetail());
    EXPECT_EQ(barHidden, 1);

    // Opened again, it saves its place again and grows as much.
    Open(tea);
    EXPECT_NEAR(rect.LocalScale().x, zoom, 1e-4f);
    Close(tea);
    EXPECT_EQ(rect.AnchoredPosition(), slot);
    EXPECT_EQ(barShown, 2);
    EXPECT_EQ(barHidden, 2);
}

TEST_F(ShopItemCardTest, ARepeatableItemOpensAtTwoThirdsOfTheZoom) {
    ShopItemView& bun = Card("bun");
    Open(bun);
    // 0.9 × 1080 / 440 is about 2.21, and two thirds of it about 1.47.
    EXPECT_NEAR(bun.Transform().LocalScale().x, 0.9f * 1080 / 440 * 0.6666667f, 1e-4f);
}

TEST_F(ShopItemCardTest, AnOversizedPanelIsScaledDownAndCentred) {
    ShopItemView& tea = Card("tea");
    RectTransform& panel = tea.lockedDetailPanel->Transform();
    panel.SetSizeDelta({1000, 300});
    panel.SetAnchoredPosition({50, 50});
    Open(tea);
    // Shown 1000 × 2.209 wide, it must fit 0.9 × 1920.
    const float factor = 0.9f * 1920 / (1000 * 0.9f * 1080 / 440);
    EXPECT_NEAR(panel.LocalScale().x, factor, 1e-4f);
    EXPECT_NEAR(panel.LocalScale().y, factor, 1e-4f);
    EXPECT_EQ(panel.AnchoredPosition(), Vector2(0, 0));
    Close(tea);
    // The fitted scale belongs to one opening and is undone on closing, so it cannot build up over
    // several.
    EXPECT_EQ(panel.LocalScale(), Vector2(1, 1));
}

TEST_F(ShopItemCardTest, ACloseDuringTheOpeningStopsItAndASecondCloseIsIgnored) {
    ShopItemView& tea = Card("tea");
    run->Frames(1);
    const Vector2 slot = tea.Transform().AnchoredPosition();
    tea.expandButton->Press();
    run->Frames(4);
    Button& background = *tea.blackBackground->GetComponent<Button>();
    // Only four frames into the opening, so the card turns back from wherever it is.
    background.Press();
    run->Frames(2);
    // Falls into the closing animation and must not start another one.
    background.Press();
    // Long enough for a leftover of the stopped opening to show itself by moving the card or
    // revealing the title.
    run->Seconds(2);
    EXPECT_EQ(tea.Object().Parent(), list);
    EXPECT_EQ(tea.Transform().AnchoredPosition(), slot);
    EXPECT_EQ(tea.Transform().LocalScale(), Vector2(1, 1));
    EXPECT_FALSE(Shown(tea.detailTitleText));
    EXPECT_FALSE(Shown(tea.blackBackground));
    // The opening never finished, so the bar was not shown, and it must not be hidden either: the
    // two calls come in pairs.
    EXPECT_EQ(barShown, 0);
    EXPECT_EQ(barHidden, 0);
    // And it opens again as usual.
    Open(tea);
    EXPECT_TRUE(tea.IsShowingDetail());
    EXPECT_EQ(barShown, 1);
}

TEST_F(ShopItemCardTest, ACardWhoseListGoesAwayWhileOpenGoesBackToIt) {
    ShopItemView& tea = Card("tea");
    Open(tea);
    // An open card hangs under the canvas, not under the list, so switching the list off does not
    // reach it by itself. It has to notice and go back within a frame, without the closing
    // animation.
    list->SetActive(false);
    run->Frames(1);
    EXPECT_EQ(tea.Object().Parent(), list);
    EXPECT_FALSE(tea.Object().ActiveInHierarchy());
    // If the bar was shown for this card, it must have been hidden again.
    EXPECT_EQ(barHidden, barShown);
}

}  // namespace
}  // namespace Reelplot::Testing
