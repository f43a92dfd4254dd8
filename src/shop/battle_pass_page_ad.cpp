/*
 * Carries the watch-ad button from a tap to an unlocked reward: it picks the first locked item,
 * asks in a dialog, plays that item's ad, then counts the ad with the shop manager and unlocks the
 * next locked item. The outcome comes back through the callbacks that PlayAdByType hands to
 * currentAd, and isProcessingAdResult turns away an outcome that arrives while another is being
 * handled. The unlock happens at once; the cards are redrawn by a delayed routine, which reads
 * newlyUnlockedItemId to mark the right one.
 */
#include "ads/ad_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/battle_pass_ad.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/red_dot_event_manager.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

namespace {

constexpr float RefreshDelaySeconds = 0.1f;
constexpr const char* ActivatedRedDot = "战令成功激活";

}  // namespace

void BattlePassPage::OnWatchAdButtonClicked() {
    if (AdManager* ads = SingleInstance<AdManager>::Find(); ads && ads->IsAdPlaying())
        return;
    // Nor while its ad is still loading: a second request would be refused and end the wait for the first.
    if (currentAd.IsWaiting())
        return;
    const std::vector<const ShopItem*> candidates = LockedItemsInOrder();
    if (candidates.empty()) {
        ToastManager::Show("没有可解锁的战令商品");
        return;
    }
    // A copy, because the candidate points into allShopItems and would dangle if that vector were
    // refilled while the dialog is open.
    const std::string itemId = candidates.front()->id;
    CleanupAdCallbacks();
    ShowAdConfirmationDialog(candidates.front(), [this, itemId] {
        // The dialog answers on a later frame: the record is looked up again.
        const auto found = std::find_if(allShopItems.begin(), allShopItems.end(),
                                        [&itemId](const ShopItem& record) { return record.id == itemId; });
        PlayAdByType(found == allShopItems.end() ? nullptr : &*found,
                     [this](bool success, std::string error) { OnAdSequenceComplete(success, std::move(error)); });
    });
}

void BattlePassPage::OnAdSequenceComplete(bool isSuccess, std::string /*errorMessage*/) {
    // A failed ad changes neither the ad count nor an item; only the flag is released for the next
    // outcome.
    if (!isSuccess) {
        isProcessingAdResult = false;
        return;
    }
    // The reward is the player's from the moment the ad paid: only the redraw waits, so hiding the page at once
    // cannot lose it.
    CountAdAndUnlockNext();
    StartRoutine(DelayedRefreshAfterAd());
}

void BattlePassPage::ShowAdConfirmationDialog(const ShopItem* itemToUnlock, std::function<void()> onConfirm) {
    UIManager* ui = UIManager::Instance();
    CommonDialog* dialog = ui ? ui->ShowDialog() : FindObjectOfType<CommonDialog>(true);
    if (!dialog) {
        LogManager::LogWarning("[BattlePassPage] 未能创建广告确认弹窗，直接播放广告");
        // Without a dialog the question is dropped, not the ad: the confirmation runs inside this
        // call.
        onConfirm();
        return;
    }
    // The message shows the item's name, else its id, else this general wording, which also serves
    // a null item.
    std::string name = "战令奖励";
    if (itemToUnlock && !itemToUnlock->name.empty())
        name = itemToUnlock->name;
    else if (itemToUnlock && !itemToUnlock->id.empty())
        name = itemToUnlock->id;
    std::string message = "观看广告后即可解锁「" + name + "」。\n是否立即观看广告？";
    if (itemToUnlock && itemToUnlock->bpExp > 0)
        message = fmt::format("该奖励需要 {} 战令经验。\n", itemToUnlock->bpExp) + message;
    // Both answers touch members of the page, so they are bound to its lifetime: the dialog may
    // still be open when the page is gone.
    auto confirm = WhileAlive(this, std::move(onConfirm));
    auto cancel = WhileAlive(this, [this] { isProcessingAdResult = false; });
    // A dialog the scene's dialogs made is this question's own; the scene's shared one stays for the next.
    if (ui)
        dialog->ShowOnce(std::move(confirm), std::move(cancel), message, "观看广告确认", true);
    else
        dialog->Show(std::move(confirm), std::move(cancel), message, "观看广告确认", true);
}

void BattlePassPage::PlayAdByType(const ShopItem* item, AdComplete onComplete) {
    if (!item) {
        LogManager::LogError("[BattlePassPage] 商品为空，无法播放广告");
        onComplete(false, "商品为空，无法播放广告");
        return;
    }
    // Must come before Begin: a flag left set would make both callbacks below return without
    // reporting.
    CleanupAdCallbacks();
    const bool listening = currentAd.Begin(
        this,
        [this, onComplete] {
            if (isProcessingAdResult)
                return;
            // Set before onComplete, so that a second outcome raised during it is dropped.
            isProcessingAdResult = true;
            onComplete(true, {});
        },
        [this, onComplete](std::string message) {
            LogManager::LogError("[BattlePassPage] 广告错误回调被触发: " + message);
            if (isProcessingAdResult)
                return;
            isProcessingAdResult = true;
            onComplete(false, std::move(message));
        });
    AdManager* ads = SingleInstance<AdManager>::Registered();
    if (!listening || !ads) {
        LogManager::LogError("[BattlePassPage] AdManager实例不存在");
        onComplete(false, "AdManager实例不存在");
        return;
    }
    // Started last, with the callbacks already in place, so that an outcome reported during this
    // call is heard too.
    ShowBattlePassAd(*ads, *item);
}

void BattlePassPage::CleanupAdCallbacks() {
    currentAd.Cancel();
    isProcessingAdResult = false;
}

void BattlePassPage::CountAdAndUnlockNext() {
    ShopManager* shop = SingleInstance<ShopManager>::Find();
    if (!shop) {
        LogManager::LogError("[BattlePassPage] ShopManager.Instance为null，无法计入战令广告次数");
        isProcessingAdResult = false;
        return;
    }
    shop->AddBattlePassAdCount();
    // Synced after the count, so the candidate comes from the manager's current state; it can be
    // another item than the one the dialog named.
    SyncRecordsWithManager();
    const std::vector<const ShopItem*> candidates = LockedItemsInOrder();
    if (!candidates.empty()) {
        // Stored before the unlock, so that a redraw set off by it already finds the id. The call
        // gets its own copy, which stays intact if the member is cleared meanwhile.
        newlyUnlockedItemId = candidates.front()->id;
        const std::string itemId = newlyUnlockedItemId;
        shop->UnlockBattlePassItem(itemId);
        if (RedDotEventManager* redDots = RedDotEventManager::Instance())
            redDots->TriggerEvent(ActivatedRedDot);
    }
    isProcessingAdResult = false;
}

Routine BattlePassPage::DelayedRefreshAfterAd() {
    co_await WaitRealSeconds(RefreshDelaySeconds);
    // Empty when no locked item was left or the id has been cleared since; there is then no card
    // to mark.
    if (newlyUnlockedItemId.empty())
        co_return;
    RefreshAllBattlePassItems();
    StartRoutine(ClearNewlyUnlockedFlag());
}

Routine BattlePassPage::ClearNewlyUnlockedFlag() {
    // The id outlives the redraw by one frame, then goes, so that later redraws do not mark the
    // card as new again.
    co_await NextFrame();
    newlyUnlockedItemId.clear();
}

}  // namespace Reelplot
