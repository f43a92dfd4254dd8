/*
 * Turns battle-pass experience events into a timed notice with the change, the new total and
 * sometimes a reward card. The event leads to ShowNotification, which fills the texts and the card
 * and starts ShowAnimation; that routine fades the panel in, waits and fades it out, and
 * HideAndClear ends it. The fades share one tween, and lastExp links the events, since a change is
 * measured from the total stored before it.
 */
#include "shop/battle_pass_exp_notification_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot::UI {

void BattlePassExpNotificationPopup::Awake() {
    if (!canvasGroup)
        if (GameObject* panel = popupPanel.Get()) {
            canvasGroup = panel->GetComponent<CanvasGroup>();
            if (!canvasGroup)
                canvasGroup = &panel->AddComponent<CanvasGroup>();
        }
    if (GameObject* panel = popupPanel.Get()) {
        panel->SetActive(false);
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(0);
    }
    // Only the panel is hidden between notices; this component stays active so that it can
    // subscribe in Start and run the notice's routine.
    SetEnabled(true);
    Object().SetActive(true);
}

void BattlePassExpNotificationPopup::Start() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) {
        LogManager::LogError("[战令经验弹窗] ShopManager实例不存在");
        return;
    }
    shop->OnBattlePassExpChanged.Add(this, &BattlePassExpNotificationPopup::OnBattlePassExpChanged);
    subscribed = true;
    // Without this base the first event would count from 0: with 120 at the start and 150
    // announced, the notice shows +30 and not +150.
    lastExp = shop->battlePassExp;
}

void BattlePassExpNotificationPopup::OnDestroy() {
    fade.Kill();
    if (!subscribed)
        return;
    if (ShopManager* shop = SingleInstance<ShopManager>::Registered())
        shop->OnBattlePassExpChanged.Remove(this, &BattlePassExpNotificationPopup::OnBattlePassExpChanged);
}

// Stays true through the fade-out, because the panel is switched off only when that fade
// completes.
bool BattlePassExpNotificationPopup::IsShowing() const {
    const GameObject* panel = popupPanel.Get();
    return panel && panel->ActiveSelf();
}

void BattlePassExpNotificationPopup::OnBattlePassExpChanged(int newExp) {
    // The check reads `lastExp` as the total before this change.
    ShowNotification(newExp - lastExp, newExp, CheckNewlyUnlockedItem(newExp));
    lastExp = newExp;
}

// An item whose threshold equals the new total wins; failing that, the lowest threshold passed
// since lastExp. Going from 100 to 300 with thresholds 150, 200 and 300 gives the 300 item, and
// without that one the 150 item. Items already claimed or unlocked by video are passed over.
const ShopItem* BattlePassExpNotificationPopup::CheckNewlyUnlockedItem(int currentExp) const {
    ShopManager* shop = SingleInstance<ShopManager>::Find();
    if (!shop)
        return nullptr;
    std::vector<const ShopItem*> pass;
    for (const ShopItem* item : shop->GetAllItems())
        if (item->isBattlePassItem)
            pass.push_back(item);
    std::stable_sort(pass.begin(), pass.end(),
                     [](const ShopItem* left, const ShopItem* right) { return left->bpExp < right->bpExp; });
    const auto untaken = [](const ShopItem* item) { return !item->isClaimed && !item->isVideoUnlocked; };
    for (const ShopItem* item : pass)
        if (item->bpExp == currentExp && untaken(item))
            return item;
    for (const ShopItem* item : pass)
        if (item->bpExp <= currentExp && item->bpExp > lastExp && untaken(item))
            return item;
    return nullptr;
}

void BattlePassExpNotificationPopup::ShowNotification(int expChange, int currentExp, const ShopItem* unlockedItem) {
    // A notice in progress starts over with the new texts.
    StopAllRoutines();
    fade.Kill();
    if (GameObject* panel = popupPanel.Get())
        panel->SetActive(true);
    if (Text* text = expChangeText.Get())
        text->SetText(fmt::format("BPEXP{}{}", expChange >= 0 ? "+" : "", expChange));
    if (Text* text = currentExpText.Get())
        text->SetText(fmt::format("战令经验: {}", currentExp));
    // The old card goes first, because ShowItemCard overwrites the handle through which it is
    // destroyed.
    DestroyItemCard();
    ShowItemCard(unlockedItem);
    StartRoutine(ShowAnimation());
}

void BattlePassExpNotificationPopup::ShowItemCard(const ShopItem* unlockedItem) {
    GameObject* container = shopItemContainer.Get();
    if (!unlockedItem || !cardTemplate || !container) {
        if (container)
            container->SetActive(false);
        return;
    }
    GameObject& copy = Instantiate(cardTemplate, container);
    Reelplot::ShopItemView* view = copy.GetComponent<Reelplot::ShopItemView>();
    if (!view)
        return;
    currentItemView = view;
    view->Initialize(*unlockedItem, {});
    // The notice only shows the reward: buying or opening it happens in the battle pass.
    for (Button* button : copy.GetComponentsInChildren<Button>(true))
        button->SetInteractable(false);
    container->SetActive(true);
}

// The wait starts together with the fade-in, not after it: with the default 0.3 and 2.5 seconds
// the fade-out begins at 2.5 and the panel goes at about 2.8.
Routine BattlePassExpNotificationPopup::ShowAnimation() {
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    FadeTo(1, false);
    co_await WaitSeconds(showDuration);
    FadeTo(0, true);
}

void BattlePassExpNotificationPopup::Close() {
    StopAllRoutines();
    FadeTo(0, true);
}

void BattlePassExpNotificationPopup::FadeTo(float alpha, bool thenHide) {
    // An earlier fade-out still running would otherwise hide the panel and destroy the card of the
    // notice now coming in.
    fade.Kill();
    CanvasGroup* group = canvasGroup.Get();
    // With no group to fade, showing needs nothing more and hiding happens at once.
    if (!group) {
        if (thenHide)
            HideAndClear();
        return;
    }
    fade = FadeAlpha(*group, alpha, fadeDuration);
    if (thenHide)
        fade.OnComplete(WhileAlive(this, [this] { HideAndClear(); }));
}

void BattlePassExpNotificationPopup::HideAndClear() {
    if (GameObject* panel = popupPanel.Get())
        panel->SetActive(false);
    DestroyItemCard();
}

void BattlePassExpNotificationPopup::DestroyItemCard() {
    if (Reelplot::ShopItemView* view = currentItemView.Get())
        Destroy(&view->Object());
    currentItemView = {};
}

}  // namespace Reelplot::UI
