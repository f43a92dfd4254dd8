/*
 * Draws one battle-pass card from its own copy of an item and passes the player's clicks to the
 * shop. Setters and completed claims end in UpdateUI, which first takes over the shop's current
 * record, then shows the done or the locked state and binds the buttons. The actions do not edit
 * the card's copy; they ask the shop and let the redraw pick up the result. An early claim runs
 * through earlyClaimAd, whose outcome comes back in OnAdSuccess or OnAdError.
 */
#include "shop/battle_pass_item_view.h"

#include "ads/ad_manager.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/battle_pass_ad.h"
#include "shop/battle_pass_order.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "ui/common/red_dot_event_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

namespace {

constexpr const char* ClaimableRedDot = "战令商品解锁";

void ShowObject(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

void ShowButton(const Handle<Button>& button, bool shown) {
    if (Button* target = button.Get())
        target->Object().SetActive(shown);
}

// Runs at every redraw, so the handler is removed before it is added; otherwise one click after
// three redraws would run the action three times.
void Rebind(const Handle<Button>& button, BattlePassItemView* card, void (BattlePassItemView::*handler)()) {
    if (Button* target = button.Get()) {
        target->onClick.Remove(card, handler);
        target->onClick.Add(card, handler);
    }
}

void CompleteClaimableRedDot() {
    if (RedDotEventManager* redDots = SingleInstance<RedDotEventManager>::Find())
        redDots->CompleteEvent(ClaimableRedDot);
}

}  // namespace

std::string BattlePassItemView::ItemId() const {
    return item ? item->id : std::string();
}

void BattlePassItemView::Initialize(const ShopItem& shown, BattlePassController handedController, bool isFirst,
                                    bool isNewly) {
    item = shown;
    controller = std::move(handedController);
    isFirstUnlocked = isFirst;
    isNewlyUnlocked = isNewly;
    UpdateUI();
}

void BattlePassItemView::SetCanSkipAd(bool canSkip) {
    canSkipAd = canSkip;
    UpdateUI();
}

void BattlePassItemView::SetIsFirstUnlocked(bool isFirst) {
    isFirstUnlocked = isFirst;
    UpdateUI();
}

void BattlePassItemView::SetIsNewlyUnlocked(bool isNewly) {
    isNewlyUnlocked = isNewly;
    UpdateUI();
}

// ---- Drawing ----

void BattlePassItemView::SyncWithShop() {
    // Reads item without a check, so UpdateUI tests it first. When the shop or the id is not
    // found, the card keeps the copy it has.
    if (ShopManager* shop = SingleInstance<ShopManager>::Find())
        if (const ShopItem* current = shop->FindItemById(item->id))
            item = *current;
}

void BattlePassItemView::UpdateUI() {
    if (!item)
        return;
    SyncWithShop();
    const ShopManager* shop = SingleInstance<ShopManager>::Find();
    const int exp = shop ? shop->battlePassExp : 0;
    ShowTexts(exp);
    if (item->IsBattlePassDone())
        ShowDone();
    else
        ShowLocked(exp);
    UpdateButtonState();
}

void BattlePassItemView::ShowTexts(int exp) {
    if (Text* text = LevelText.Get())
        text->SetText(fmt::format("Lv.{}", item->BattlePassOrderKey()));
    if (Text* text = ItemNameText.Get())
        text->SetText(item->name);
    if (Text* text = ItemDescText.Get())
        text->SetText(item->description);
    // The qualified name is needed because the member ShopItemView hides the class of the same
    // name here.
    if (Reelplot::ShopItemView* card = ShopItemView.Get())
        card->Initialize(*item, {});
    if (Text* text = ExpProgressText.Get())
        text->SetText(fmt::format("{}/{}", exp, item->bpExp));
    if (Text* text = RequiredExpText.Get())
        text->SetText(fmt::format("{}EXP", item->bpExp));
}

void BattlePassItemView::ShowDone() {
    ShowObject(LockedGroup, false);
    ShowObject(UnlockedGroup, true);
    if (Text* text = LevelText.Get())
        text->SetColor(UnlockedLevelColor);
    ShowObject(SkipAdHint, false);
    ShowButton(ClaimButton, false);
    ShowButton(EarlyClaimButton, false);
    ShowObject(RedDot, false);
    // The trigger fires at each redraw while the flag is set, so whoever sets it must also clear
    // it once the effect has played.
    if (Animator* animator = ItemAnimator.Get(); animator && isNewlyUnlocked)
        animator->SetTrigger("Complete");
}

// Both actions require the previous item to be done. For an unclaimed item needing 300, a total of
// 300 offers the claim with its red dot, and 250 offers the early claim, with the skip hint if
// canSkipAd is set; while the previous item is not done, neither appears.
void BattlePassItemView::ShowLocked(int exp) {
    ShowObject(LockedGroup, true);
    ShowObject(UnlockedGroup, false);
    if (Text* text = LevelText.Get())
        text->SetColor(LockedLevelColor);
    const bool previousDone = CheckPreviousBattlePassItemUnlocked();
    const bool enough = exp >= item->bpExp;
    const bool claim = enough && previousDone && !item->isClaimed;
    const bool early = !enough && previousDone;
    ShowButton(ClaimButton, claim);
    ShowObject(RedDot, claim);
    ShowButton(EarlyClaimButton, early);
    ShowObject(SkipAdHint, early && canSkipAd);
    if (Animator* animator = ItemAnimator.Get(); animator && isFirstUnlocked)
        animator->SetTrigger("Highlight");
}

// Finds this item's predecessor in pass order across all categories. The first item, or one not in
// the pass list, counts as having nothing before it to wait for; with no item or no shop the
// answer is false.
bool BattlePassItemView::CheckPreviousBattlePassItemUnlocked() const {
    ShopManager* shop = SingleInstance<ShopManager>::Find();
    if (!item || !shop)
        return false;
    std::vector<const ShopItem*> all;
    for (const ShopCategory& category : shop->categories)
        for (const ShopItem& candidate : category.items)
            all.push_back(&candidate);
    const std::vector<const ShopItem*> pass = BattlePassItemsInOrder(all);
    if (pass.empty())
        return true;
    const int key = item->BattlePassOrderKey();
    // The list points at the shop's records while item is a copy, so the match is by value; the id
    // is compared too because keys may be equal.
    const auto found = std::find_if(pass.begin(), pass.end(), [this, key](const ShopItem* candidate) {
        return candidate->BattlePassOrderKey() == key && candidate->id == item->id;
    });
    if (found == pass.end() || found == pass.begin())
        return true;
    return (*(found - 1))->IsBattlePassDone();
}

void BattlePassItemView::UpdateButtonState() {
    Rebind(UnlockButton, this, &BattlePassItemView::OnUnlock);
    Rebind(ViewButton, this, &BattlePassItemView::OnViewReward);
    Rebind(ClaimButton, this, &BattlePassItemView::OnClaimClick);
    Rebind(EarlyClaimButton, this, &BattlePassItemView::OnEarlyClaimClick);
}

// ---- Actions ----

void BattlePassItemView::OnClaimClick() {
    if (!item)
        return;
    if (ShopManager* shop = SingleInstance<ShopManager>::Find())
        shop->ClaimBattlePassItem(item->id);
    CompleteClaimableRedDot();
    UpdateUI();
}

void BattlePassItemView::OnEarlyClaimClick() {
    // A second request while the first ad is on its way would be refused, and its refusal would end the wait for
    // the ad the player is watching.
    if (item && !earlyClaimAd.IsWaiting())
        PlayAdForEarlyClaim();
}

void BattlePassItemView::PlayAdForEarlyClaim() {
    AdManager* ads = SingleInstance<AdManager>::Find();
    if (!ads)
        return;
    // The wait ends on the first outcome, a close without reward included.
    earlyClaimAd.Begin(this, WhileAlive(this, &BattlePassItemView::OnAdSuccess),
                       WhileAlive(this, &BattlePassItemView::OnAdError));
    // The wait begins before the ad is requested, so an outcome reported at once still finds it
    // ready.
    ShowBattlePassAd(*ads, *item);
}

void BattlePassItemView::OnAdSuccess() {
    earlyClaimAd.Cancel();
    if (item) {
        if (ShopManager* shop = SingleInstance<ShopManager>::Find()) {
            // Adding experience can redraw this card and assign over item, so the id is copied
            // before that call.
            const std::string itemId = item->id;
            // Only the shortfall is granted: an item needing 300 with a total of 250 gets 50, and
            // with 320, reached while the ad ran, nothing is added.
            const int missing = item->bpExp - shop->battlePassExp;
            if (missing > 0)
                shop->AddBattlePassExp(missing);
            shop->ClaimBattlePassItem(itemId);
        }
    }
    CompleteClaimableRedDot();
    UpdateUI();
}

// Cancelling the wait lets the player ask for the ad again; the item and the experience stay as
// they were.
void BattlePassItemView::OnAdError(std::string error) {
    LogManager::LogError("[BattlePassItemView] 广告播放失败: " + error);
    earlyClaimAd.Cancel();
    ToastManager::Show("广告播放失败: " + error);
}

void BattlePassItemView::OnUnlock() {
    if (item && canSkipAd) {
        if (ShopManager* shop = SingleInstance<ShopManager>::Find())
            shop->UnlockBattlePassItem(item->id);
        else
            LogManager::LogError("[BattlePassItemView] ShopManager实例不存在，无法解锁商品");
    }
    // Without a skippable ad the item stays as it is: marking it won here would show a reward never granted.
    UpdateUI();
}

void BattlePassItemView::OnViewReward() {
    if (Reelplot::ShopItemView* card = ShopItemView.Get())
        card->ShowDetail();
}

}  // namespace Reelplot
