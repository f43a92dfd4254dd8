/*
 * Drives the battle pass page, its cards and the experience notice against a running shop with
 * simulated ads. Tests change experience or press buttons, step the run until an ad ends, then
 * compare the shop's item flags, the experience total and the gold paid. The shop holds the state
 * that counts, while the page and its cards must follow it. Much of the checking is that a reward
 * is paid once: after repeated presses, after a restart, and when a later unrelated ad pays out.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "shop/battle_pass_exp_notification_popup.h"
#include "shop/battle_pass_item_view.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_item_view.h"
#include "shop_run.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;

/// Six rewards by level (the third ordered by its tier), each paying gold; the second asks for a skippable ad.
constexpr std::string_view Pass = R"({"categories": [{"id": "pass", "name": "战令", "items": [
    {"id": "p2", "name": "二", "isBattlePassItem": true, "battlePassLevel": 2, "bpExp": 200,
     "adType": "skipable_rewarded", "effects": [{"variableName": "coin", "value": "20", "operation": 0}]},
    {"id": "p1", "name": "一", "isBattlePassItem": true, "battlePassLevel": 1, "bpExp": 100,
     "effects": [{"variableName": "coin", "value": "10", "operation": 0}]},
    {"id": "p3", "name": "三", "isBattlePassItem": true, "battlePassTier": 3, "bpExp": 300,
     "effects": [{"variableName": "coin", "value": "30", "operation": 0}]},
    {"id": "p4", "name": "四", "isBattlePassItem": true, "battlePassLevel": 4, "bpExp": 400,
     "effects": [{"variableName": "coin", "value": "40", "operation": 0}]},
    {"id": "p5", "name": "五", "isBattlePassItem": true, "battlePassLevel": 5, "bpExp": 500,
     "effects": [{"variableName": "coin", "value": "50", "operation": 0}]},
    {"id": "p6", "name": "六", "isBattlePassItem": true, "battlePassLevel": 6, "bpExp": 600,
     "effects": [{"variableName": "coin", "value": "60", "operation": 0}]},
    {"id": "tea", "name": "茶", "price": 5}]}]})";

// With the spacing of 24 set in ShowPage, six cards make a list of 6 * 220 + 5 * 24 = 1440, well
// over the 600 in view, so there is room to scroll a middle card to the centre.
constexpr float CardHeight = 220;
constexpr float ViewportHeight = 600;

Button& AddButton(GameObject& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().SetSizeDelta({200, 88});
    object.AddComponent<Image>();
    return object.AddComponent<Button>();
}

Text& AddLabel(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, &parent).AddComponent<Text>();
}

/// A card with what the tests look at: level, claim with its red dot, early claim with its skip hint.
ObjectTemplate CardTemplate() {
    // The function builds the children of one card on the root it is given, so cards made from the
    // template share no objects.
    return {"Card", [](GameObject& root) {
                root.Transform().SetSizeDelta({1000, CardHeight});
                // The rect and the layout element state the same size, so a card is 220 high
                // whichever of the two the layout reads.
                LayoutElement& size = root.AddComponent<LayoutElement>();
                size.SetPreferredWidth(1000);
                size.SetPreferredHeight(CardHeight);
                BattlePassItemView& card = root.AddComponent<BattlePassItemView>();
                card.LevelText = AddLabel(root, "Level");
                card.ClaimButton = AddButton(root, "Claim");
                card.EarlyClaimButton = AddButton(root, "EarlyClaim");
                card.RedDot = GameObject::Create("RedDot", &root);
                card.SkipAdHint = GameObject::Create("SkipHint", &root);
                card.LockedGroup = GameObject::Create("Locked", &root);
                card.UnlockedGroup = GameObject::Create("Done", &root);
            }};
}

// An unset handle counts as hidden. The button's own active flag is read, so a hidden parent does
// not make this false.
bool Shown(const Handle<Button>& button) {
    return button && button->Object().ActiveSelf();
}

class BattlePassPageTest : public ShopRun {
protected:
    void SetUp() override {
        StartShop(Pass);
        // The default for the tests here: ads pay out. A test that needs another ending calls
        // AdsEnd again before it starts the ad.
        AdsEnd(AdOutcome::Reward);
    }

    /// The page in a list 600 high, shown, with its slide and first scroll over.
    BattlePassPage& ShowPage() {
        GameObject& root = GameObject::Create("BattlePassPage", &canvas->Object());
        // Inactive while it is put together: activation comes last, so the page first becomes
        // active with its template, list and labels already set.
        root.SetActive(false);
        root.Transform().SetSizeDelta({1100, 900});
        GameObject& list = GameObject::Create("List", &root);
        list.Transform().SetSizeDelta({1100, ViewportHeight});
        ScrollRect& scroll = list.AddComponent<ScrollRect>();
        scroll.SetHorizontal(false);
        GameObject& viewport = GameObject::Create("Viewport", &list);
        viewport.Transform().Stretch();
        GameObject& content = GameObject::Create("Cards", &viewport);
        // Anchored along the viewport's top edge with the pivot at the top, the content takes the
        // viewport's width and grows downwards as the fitter sets its height.
        content.Transform().SetAnchors({0, 1}, {1, 1});
        content.Transform().SetPivot({0.5f, 1});
        content.Transform().SetSizeDelta({0, 0});
        VerticalLayoutGroup& layout = content.AddComponent<VerticalLayoutGroup>();
        layout.SetSpacing(24);
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
        scroll.SetViewport(&viewport.Transform());
        scroll.SetContent(&content.Transform());

        BattlePassPage& page = root.AddComponent<BattlePassPage>();
        page.cardTemplate = CardTemplate();
        page.ItemParent = content;
        page.scrollRect = scroll;
        page.WatchAdButton = AddButton(root, "WatchAd");
        page.expTxt = AddLabel(root, "Exp");
        page.hintText = AddLabel(root, "Hint");
        page.filledImage = root.AddComponent<Image>();
        root.SetActive(true);
        run->Seconds(2);
        return page;
    }

    BattlePassItemView& Card(BattlePassPage& page, const std::string& id) {
        for (const Handle<BattlePassItemView>& card : page.ItemViews())
            if (card && card->ItemId() == id)
                return *card;
        // ADD_FAILURE marks the test failed but lets it go on, so a card must still be returned;
        // the first one stands in, which needs the page to have at least one.
        ADD_FAILURE() << "no card for " << id;
        return *page.ItemViews().front();
    }

    std::vector<std::string> CardOrder(BattlePassPage& page) {
        std::vector<std::string> ids;
        for (const Handle<BattlePassItemView>& card : page.ItemViews())
            ids.push_back(card->ItemId());
        return ids;
    }

    /// Steps until `done`, or for at most `maxSeconds`: an ad the network cannot fill fails after its load time-out.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        // Counts 60 frames to a second, so the default allows 1800. The condition is tested before
        // each frame: if it already holds, nothing is stepped. Running out of frames is not
        // reported here, so callers check the condition again afterwards.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && !done(); ++frame)
            run->Frames(1);
    }

    /// An ad that has nothing to do with the battle pass, watched to its end.
    void WatchUnrelatedAd() {
        // If a card or the page were still listening after its own ad had ended, this reward would
        // be credited to it, and the checks that follow the call would show it.
        AdsEnd(AdOutcome::Reward);
        ads->ShowRewardAd();
        Watch();
    }
};

TEST_F(BattlePassPageTest, TheListScrollsToCentreTheFirstLockedCard) {
    // 300 is enough for p1 to p3 (100, 200 and 300), and claiming does not spend it: the total
    // still reads 300. p4 asks for 400, hence the hint of 100 missing. All this is done before the
    // page is built, so its first scroll already has p4 as target.
    shop->AddBattlePassExp(300);
    for (const char* id : {"p1", "p2", "p3"})
        shop->ClaimBattlePassItem(id);
    BattlePassPage& page = ShowPage();

    EXPECT_THAT(CardOrder(page), testing::ElementsAre("p1", "p2", "p3", "p4", "p5", "p6"));
    EXPECT_TRUE(Card(page, "p4").IsFirstUnlocked());
    EXPECT_FALSE(Card(page, "p5").IsFirstUnlocked());
    EXPECT_EQ(page.hintText->GetText(), "还差100EXP解锁");
    EXPECT_EQ(page.expTxt->GetText(), "300");

    // The first locked card sits in the middle of the list's view.
    const RectTransform& viewport = page.scrollRect->Viewport();
    // p4's middle lies 3 * (220 + 24) + 110 = 842 below the top of the list. Centring it in 600
    // takes a scroll of 842 - 300 = 542, within the possible 1440 - 600 = 840, so the end of the
    // list does not get in the way.
    const RectTransform& card = Card(page, "p4").Transform();
    // Card and viewport have different parents, so their centres are compared in screen
    // coordinates.
    const float cardMiddle = card.ToScreen(card.Rect().Center()).y;
    const float viewMiddle = viewport.ToScreen(viewport.Rect().Center()).y;
    EXPECT_NEAR(cardMiddle, viewMiddle, 2.0f);
}

TEST_F(BattlePassPageTest, AClaimByExperiencePaysOnce) {
    BattlePassPage& page = ShowPage();
    BattlePassItemView& first = Card(page, "p1");
    EXPECT_FALSE(Shown(first.ClaimButton));
    EXPECT_TRUE(Shown(first.EarlyClaimButton));
    EXPECT_FALSE(Shown(Card(page, "p2").EarlyClaimButton)) << "its previous item is still locked";

    shop->AddBattlePassExp(100);  // Exactly enough.
    // No frame is stepped after the experience is added: the card has to change within that call.
    EXPECT_TRUE(Shown(first.ClaimButton));
    EXPECT_TRUE(first.RedDot->ActiveSelf());
    const int gold = currency->GetCurrency();
    first.ClaimButton->Press();
    first.ClaimButton->Press();
    // Calls the handler directly, since the claim button is hidden after the first claim; the
    // item's claimed state has to stop a second payment, not the button alone.
    first.OnClaimClick();
    EXPECT_EQ(currency->GetCurrency(), gold + 10);
    EXPECT_TRUE(Item("p1").isClaimed);
    EXPECT_FALSE(Shown(first.ClaimButton));
    EXPECT_TRUE(Shown(Card(page, "p2").EarlyClaimButton)) << "the next card takes its turn";
    EXPECT_TRUE(Card(page, "p2").IsFirstUnlocked());

    // The expected gold was worked out before the restart, so the last check covers both the saved
    // payment and the refusal to pay p1 again.
    Restart();
    EXPECT_TRUE(Item("p1").isClaimed);
    EXPECT_EQ(shop->GetBattlePassExp(), 100);
    shop->ClaimBattlePassItem("p1");
    EXPECT_EQ(currency->GetCurrency(), gold + 10);
}

TEST_F(BattlePassPageTest, AnEarlyClaimByAdGrantsTheMissingExperienceAndTheItemOnce) {
    // 60 of the 100 that p1 asks for. The ad grants the missing 40, so the total must end at
    // exactly 100, and the item's 10 gold is paid along with it.
    shop->AddBattlePassExp(60);
    BattlePassPage& page = ShowPage();
    const int gold = currency->GetCurrency();
    BattlePassItemView& first = Card(page, "p1");
    first.EarlyClaimButton->Press();
    first.EarlyClaimButton->Press();  // Refused by the ad manager, it must not end the wait for the first.
    Watch();
    EXPECT_EQ(shop->GetBattlePassExp(), 100);
    EXPECT_TRUE(Item("p1").isClaimed);
    EXPECT_EQ(currency->GetCurrency(), gold + 10);
    EXPECT_FALSE(first.IsWaitingForAd());

    WatchUnrelatedAd();
    EXPECT_EQ(shop->GetBattlePassExp(), 100);
    EXPECT_EQ(currency->GetCurrency(), gold + 10);
}

// One way for an ad to end without a reward. The name becomes part of the test's name, so it must
// be made of letters, digits or underscores.
struct FailedAd {
    const char* name;
    const char* adType;
    AdOutcome outcome;
};

// Found by GoogleTest through the argument's type, so a failure prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const FailedAd& ad, std::ostream* out) {
    *out << ad.name;
}

// Adds the parameter to the existing fixture, so these cases run with the same shop and helpers as
// the plain tests.
class BattlePassPageFailedAdTest : public BattlePassPageTest, public testing::WithParamInterface<FailedAd> {};

TEST_P(BattlePassPageFailedAdTest, GrantsNothingNowNorOnALaterUnrelatedAd) {
    // The first card is given the ad kind under test.
    shop->FindItemById("p1")->adType = GetParam().adType;
    BattlePassPage& page = ShowPage();
    const int gold = currency->GetCurrency();
    AdsEnd(GetParam().outcome);
    BattlePassItemView& first = Card(page, "p1");
    first.EarlyClaimButton->Press();
    // An unfilled ad fails only after its load time-out, so the end of the wait is stepped to and
    // not expected right after the press.
    StepUntil([&first] { return !first.IsWaitingForAd(); });
    EXPECT_FALSE(first.IsWaitingForAd());
    EXPECT_EQ(shop->GetBattlePassExp(), 0);

    // The same ending is set again for a second path: the page's own button keeps its own wait and
    // its own ad count, both checked apart from the card's.
    AdsEnd(GetParam().outcome);
    page.WatchAdButton->Press();
    StepUntil([&page] { return !page.IsWaitingForAd(); });
    EXPECT_FALSE(page.IsWaitingForAd());
    EXPECT_EQ(shop->GetBattlePassAdCount(), 0);

    // Both waits are over, so this paid ad must leave experience, item flags, ad count and gold as
    // they were.
    WatchUnrelatedAd();
    EXPECT_EQ(shop->GetBattlePassExp(), 0);
    EXPECT_FALSE(Item("p1").isClaimed);
    EXPECT_FALSE(Item("p1").isVideoUnlocked);
    EXPECT_EQ(shop->GetBattlePassAdCount(), 0);
    EXPECT_EQ(currency->GetCurrency(), gold);
}

// Covers an ad that never fills and, for both ad kinds, one closed before its reward: being
// skippable does not turn a closed ad into a paid one.
INSTANTIATE_TEST_SUITE_P(Outcomes, BattlePassPageFailedAdTest,
                         testing::Values(FailedAd{"Refused", "rewarded", AdOutcome::NoFill},
                                         FailedAd{"ClosedEarly", "rewarded", AdOutcome::Close},
                                         FailedAd{"SkippableClosed", "skipable_rewarded", AdOutcome::Close}),
                         [](const testing::TestParamInfo<FailedAd>& info) { return std::string(info.param.name); });

TEST_F(BattlePassPageTest, TheWatchAdButtonUnlocksTheNextItemEvenWhenThePageIsHiddenAtOnce) {
    BattlePassPage& page = ShowPage();
    const int gold = currency->GetCurrency();
    page.WatchAdButton->Press();
    ASSERT_TRUE(page.IsWaitingForAd());
    // Stops in the very frame the wait ends, with no further frame stepped, so the page is hidden
    // before it can do anything later.
    StepUntil([&page] { return !page.IsWaitingForAd(); }, 10);
    page.Object().SetActive(false);  // In the frame the ad paid, as the shop panel does when the plain shop opens.
    Watch();
    // One ad, one count and one payment of p1's 10 gold, although the page was hidden when the
    // rest of the run was stepped.
    EXPECT_EQ(shop->GetBattlePassAdCount(), 1);
    EXPECT_TRUE(Item("p1").isVideoUnlocked);
    EXPECT_EQ(currency->GetCurrency(), gold + 10);

    page.Object().SetActive(true);
    run->Seconds(1);
    // Shown again, the page must have caught up with the unlock: p2 is now next in turn, and its
    // skippable ad kind lets it be skipped.
    EXPECT_TRUE(Card(page, "p2").IsFirstUnlocked());
    EXPECT_TRUE(Card(page, "p2").CanSkipAd());
    page.WatchAdButton->Press();
    Watch();
    EXPECT_TRUE(Item("p2").isVideoUnlocked);
    // Adds the full 200 that p2 asks for, so missing experience cannot be what stops the claim.
    // The expected 30 is p1's 10 plus p2's 20, each paid once at its unlock.
    shop->AddBattlePassExp(200);
    shop->ClaimBattlePassItem("p2");
    EXPECT_EQ(currency->GetCurrency(), gold + 30) << "an item unlocked by ad is not claimed again";
}

TEST_F(BattlePassPageTest, TheUnlockButtonGrantsOnlyAnItemWhoseAdMayBeSkipped) {
    shop->AddBattlePassExp(100);
    // With p1 taken, p2 is next in turn. The gold is noted after this claim, so the 20 expected at
    // the end is p2's alone.
    shop->ClaimBattlePassItem("p1");
    BattlePassPage& page = ShowPage();
    const int gold = currency->GetCurrency();

    BattlePassItemView& plain = Card(page, "p3");
    ASSERT_FALSE(plain.CanSkipAd());
    // p3 has no skippable ad kind and is also still behind p2. The handler is called directly, so
    // it has to refuse by itself, whatever buttons the card shows.
    plain.OnUnlock();
    EXPECT_FALSE(Item("p3").isVideoUnlocked);
    EXPECT_TRUE(plain.LockedGroup->ActiveSelf()) << "nothing was granted, so nothing is shown as won";
    EXPECT_EQ(currency->GetCurrency(), gold);

    BattlePassItemView& skippable = Card(page, "p2");
    ASSERT_TRUE(skippable.CanSkipAd());
    skippable.OnUnlock();
    EXPECT_TRUE(Item("p2").isVideoUnlocked);
    EXPECT_TRUE(skippable.UnlockedGroup->ActiveSelf());
    EXPECT_EQ(currency->GetCurrency(), gold + 20);
}

TEST_F(BattlePassPageTest, TheExperienceNoticeShowsAStoryChangeWithTheItemItMadeClaimable) {
    GameObject& root = GameObject::Create("Notice", &canvas->Object());
    // Built inactive like the page, and the panel is made before the labels and the card container
    // because it is their parent.
    root.SetActive(false);
    UI::BattlePassExpNotificationPopup& popup = root.AddComponent<UI::BattlePassExpNotificationPopup>();
    popup.popupPanel = GameObject::Create("Panel", &root);
    popup.expChangeText = AddLabel(*popup.popupPanel, "Change");
    popup.currentExpText = AddLabel(*popup.popupPanel, "Total");
    popup.shopItemContainer = GameObject::Create("Card", popup.popupPanel.Get());
    popup.cardTemplate = {"ShopCard", [](GameObject& card) { card.AddComponent<ShopItemView>(); }};
    root.SetActive(true);
    run->Frames(2);
    EXPECT_FALSE(popup.IsShowing());

    // From 0 to 90 stays below p1's 100: the change is announced, but without an item.
    variables->ApplyEffect({"BPEXP", "90", VariableEffectOperation::Add});
    EXPECT_EQ(popup.expChangeText->GetText(), "BPEXP+90");
    EXPECT_EQ(popup.CurrentItemView(), nullptr);
    // From 90 to 160 passes p1's 100 but not p2's 200, so p1 comes with the notice. The text shows
    // this change of 70, not the sum of both.
    variables->ApplyEffect({"BPEXP", "70", VariableEffectOperation::Add});
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.expChangeText->GetText(), "BPEXP+70");
    EXPECT_EQ(popup.currentExpText->GetText(), "战令经验: 160");
    ASSERT_NE(popup.CurrentItemView(), nullptr);
    EXPECT_EQ(popup.CurrentItemView()->ItemId(), "p1") << "the lowest item crossed";
    EXPECT_TRUE(popup.shopItemContainer->ActiveSelf());

    // Setting a total is shown as the difference: 100 - 160 = -60. The total falls, yet p1 is
    // still shown, because it asks for exactly 100 and has not been claimed.
    variables->ApplyEffect({"BPEXP", "100", VariableEffectOperation::Set});
    EXPECT_EQ(popup.expChangeText->GetText(), "BPEXP-60");
    ASSERT_NE(popup.CurrentItemView(), nullptr);
    EXPECT_EQ(popup.CurrentItemView()->ItemId(), "p1") << "an untaken item exactly at the new total";

    // The notice closes by itself within this time and lets go of its item view, so the next
    // change starts without an old card.
    run->Seconds(3.5f);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(popup.CurrentItemView(), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
