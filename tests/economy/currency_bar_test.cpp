/*
 * Drives the currency bar and the gain popup through the currency manager that CurrencyRun sets
 * up, then reads back their text, alpha, scale and position. The helpers put bars and the popup on
 * the run's canvas; a test then changes the balance and steps the run. The steps add up, so each
 * expectation belongs to the total time since the last change.
 */
#include "currency_run.h"
#include "economy/currency_popup_view.h"
#include "economy/currency_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

class CurrencyBarTest : public CurrencyRun {
protected:
    // The object stays inactive until its fields are filled, so that whatever the bar does on
    // activation already sees its text, icon, currency type and hideByDefault.
    CurrencyView& Bar(const std::string& name, bool hideByDefault = false, const std::string& type = "gold") {
        GameObject& object = GameObject::Create(name, &canvas->Object());
        object.SetActive(false);
        CurrencyView& bar = object.AddComponent<CurrencyView>();
        bar.currencyText = &GameObject::Create("Amount", &object).AddComponent<Text>();
        bar.currencyIcon = &GameObject::Create("Icon", &object).AddComponent<Image>();
        bar.hideByDefault = hideByDefault;
        bar.currencyType = type;
        object.SetActive(true);
        return bar;
    }

    CurrencyPopupView& Popup() {
        GameObject& object = GameObject::Create("CurrencyPopup", &canvas->Object());
        object.SetActive(false);
        CurrencyPopupView& popup = object.AddComponent<CurrencyPopupView>();
        popup.canvasGroup = &object.AddComponent<CanvasGroup>();
        GameObject& root = GameObject::Create("Root", &object);
        popup.popupRoot = &root.Transform();
        popup.amountText = &GameObject::Create("Amount", &root).AddComponent<Text>();
        // The coin is handed over twice: as the image to show and as the transform whose flight
        // the tests follow.
        Image& coin = GameObject::Create("Coin", &root).AddComponent<Image>();
        popup.currencyIcon = &coin;
        popup.iconTransform = &coin.Transform();
        object.SetActive(true);  // Registers, then hides itself until a gain.
        return popup;
    }

    // Bar adds no CanvasGroup, so this dereference relies on the view having one of its own once
    // it is active.
    static float Alpha(const CurrencyView& bar) { return bar.GetComponent<CanvasGroup>()->Alpha(); }
    static std::string Shown(const CurrencyView& bar) { return bar.currencyText->GetText(); }
};

TEST_F(CurrencyBarTest, ABarShowsTheBalanceGroupedAndCountsToEachChangeFromItsOldValue) {
    currency->SetCurrency(1234567);
    CurrencyView& bar = Bar("Bar");
    EXPECT_EQ(Shown(bar), "1,234,567");
    EXPECT_EQ(CurrencyView::FormatCurrency(-1000), "-1,000");

    currency->SetCurrency(100);
    // This count runs from 100 to 200 and replaces the long one down from 1,234,567, so after 0.3
    // seconds the value must lie strictly between the two.
    currency->AddCurrency(100);
    run->Seconds(0.3f);
    const int midway = bar.DisplayedValue();
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 200);
    // A loss while counting up starts again from the event's old value, not from what is shown.
    currency->SubtractCurrency(50);
    run->Frames(1);
    // The loss counts from 200 down to 150. After one frame it has hardly moved, and 1.1 seconds
    // more are enough to finish it and restore colour and scale.
    EXPECT_GT(bar.DisplayedValue(), 150);
    EXPECT_LE(bar.DisplayedValue(), 200);
    run->Seconds(1.1f);
    EXPECT_EQ(Shown(bar), "150");
    EXPECT_EQ(bar.currencyText->GetColor(), bar.normalColor);
    EXPECT_EQ(bar.Transform().LocalScale().x, 1);
}

TEST_F(CurrencyBarTest, ASetToTheSameValueUpdatesAtOnceWithoutPopupOrFade) {
    CurrencyView& bar = Bar("Bar", true);
    CurrencyPopupView& popup = Popup();
    // Old and new balance are both 0, so neither the fade in nor the popup may start, though the
    // bar hears of the set.
    currency->SetCurrency(0);
    run->Frames(1);
    EXPECT_EQ(Alpha(bar), 0);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    EXPECT_EQ(Shown(bar), "0");
}

TEST_F(CurrencyBarTest, OneGainMakesOnePopupHoweverManyBarsListenAndOtherTypesAreLeftAlone) {
    CurrencyView& story = Bar("StoryBar");
    // The two gold bars stand 800 units apart, so the place where the coin lands tells which of
    // them it flew to.
    story.Transform().SetAnchoredPosition({-400, 200});
    CurrencyView& shop = Bar("ShopBar");
    shop.Transform().SetAnchoredPosition({400, 200});
    CurrencyView& gems = Bar("GemBar", false, "gem");
    CurrencyPopupView& popup = Popup();
    currency->AddCurrency(5);
    currency->SubtractCurrency(2);  // In the same frame: a loss makes no popup of its own.
    // A second popup would have restarted the first and sent the coin to the other bar.
    run->Seconds(2.45f);
    const Vector2 coin = popup.iconTransform->ToScreen({0, 0});
    const Vector2 first = story.currencyIcon->Transform().ScreenCenter();
    EXPECT_NEAR(coin.x, first.x, 2);
    EXPECT_NEAR(coin.y, first.y, 2);
    EXPECT_EQ(popup.amountText->GetText(), "+5");
    run->Seconds(0.5f);
    // Both gold bars settle on 5 - 2 = 3, while the popup kept the gain alone, "+5".
    EXPECT_EQ(Shown(story), "3");
    EXPECT_EQ(Shown(shop), "3");
    EXPECT_EQ(Shown(gems), "0");
}

TEST_F(CurrencyBarTest, ThePopupCountsUpThenItsCoinFliesToTheBarThatAskedAndItGoes) {
    CurrencyView& bar = Bar("Bar");
    bar.Transform().SetAnchoredPosition({300, 200});
    CurrencyPopupView& popup = Popup();
    currency->AddCurrency(5);
    ASSERT_TRUE(popup.Object().ActiveSelf());
    // Counted from the gain, the text is still a "+" number at 0.8 seconds, is "+5" at 1.5, the
    // coin is on the bar's icon at 2.35, and the popup is inactive at 2.85.
    run->Seconds(0.3f + 0.5f);
    const std::string counting = popup.amountText->GetText();
    EXPECT_TRUE(counting.starts_with("+")) << counting;
    run->Seconds(0.5f + 0.2f);
    EXPECT_EQ(popup.amountText->GetText(), "+5");
    run->Seconds(0.5f + 0.35f);
    const Vector2 coin = popup.iconTransform->ToScreen({0, 0});
    const Vector2 target = bar.currencyIcon->Transform().ScreenCenter();
    EXPECT_NEAR(coin.x, target.x, 2);
    EXPECT_NEAR(coin.y, target.y, 2);
    EXPECT_FALSE(popup.IsAnimating());
    run->Seconds(0.5f);
    EXPECT_FALSE(popup.Object().ActiveSelf());
}

TEST_F(CurrencyBarTest, AHiddenBarShowsForAWhileOnAChangeThenFadesAndStopsTakingTaps) {
    CurrencyView& bar = Bar("Bar", true);
    const CanvasGroup& group = *bar.GetComponent<CanvasGroup>();
    EXPECT_EQ(Alpha(bar), 0);
    EXPECT_FALSE(group.BlocksRaycasts());
    currency->AddCurrency(3);
    // Counted from the gain, the bar is full at 0.6 seconds, still full at 2.9 and gone at 3.7.
    run->Seconds(0.6f);
    EXPECT_EQ(Alpha(bar), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    run->Seconds(2.3f);
    EXPECT_EQ(Alpha(bar), 1);
    run->Seconds(0.8f);
    EXPECT_EQ(Alpha(bar), 0);
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(group.Interactable());
}

TEST_F(CurrencyBarTest, AChangeWhileAHiddenBarFadesOutBringsItBackForAnotherWhile) {
    CurrencyView& bar = Bar("Bar", true);
    const CanvasGroup& group = *bar.GetComponent<CanvasGroup>();
    currency->AddCurrency(3);
    run->Seconds(3.2f);  // Shown, waited, and a little way into fading out.
    ASSERT_GT(Alpha(bar), 0);
    ASSERT_LT(Alpha(bar), 1);
    currency->AddCurrency(2);
    // Now 3.8 seconds after the first gain. Had the old fade out run on, the bar would be gone by
    // now, as the test above shows for 3.7.
    run->Seconds(0.6f);
    EXPECT_EQ(Alpha(bar), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    run->Seconds(2.0f);  // The new wait runs from the end of the new fade in.
    EXPECT_EQ(Alpha(bar), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    run->Seconds(1.2f);
    EXPECT_EQ(Alpha(bar), 0);
    EXPECT_FALSE(group.BlocksRaycasts());
}

TEST_F(CurrencyBarTest, ACollapsedBarKeepsItsPlaceInvisibleAndComesBackWhole) {
    CurrencyView& bar = Bar("Bar");
    // Collapsing works through the canvas group at once, without a frame. The object stays active,
    // so the bar still hears the gain below.
    bar.SetStoryCurrencyBarCollapsed(true);
    const CanvasGroup& group = *bar.GetComponent<CanvasGroup>();
    EXPECT_EQ(Alpha(bar), 0);
    EXPECT_FALSE(group.Interactable());
    EXPECT_TRUE(bar.Object().ActiveSelf());
    currency->AddCurrency(1);  // Still shown for a while, then collapsed again.
    run->Seconds(0.6f);
    EXPECT_EQ(Alpha(bar), 1);
    run->Seconds(3.2f);
    EXPECT_EQ(Alpha(bar), 0);
    // This bar does not hide by default, so lifting the collapse brings it to full alpha and makes
    // it take taps again without a step.
    bar.SetStoryCurrencyBarCollapsed(false);
    EXPECT_EQ(Alpha(bar), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

TEST_F(CurrencyBarTest, TheAddButtonWithoutAPanelSaysSo) {
    CurrencyView& bar = Bar("Bar");
    bar.OnAddButtonClicked();
    EXPECT_THAT(Toasts(), ::testing::ElementsAre("未绑定充值面板控制器"));
}

}  // namespace
}  // namespace Reelplot::Testing
