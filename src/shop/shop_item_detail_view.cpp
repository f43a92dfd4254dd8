/*
 * Runs the single detail screen, which fades in through Show and out through Hide. Awake registers
 * the instance, wires the buttons and the shop's purchase event, and leaves the object switched
 * off until Show stores an item id, switches it on and fills the texts through UpdateUI. Only the
 * id is kept between calls, so each refresh looks the record up in ShopManager again. OnDestroy
 * takes back the shop subscription and the registration.
 */
#include "shop/shop_item_detail_view.h"

#include "economy/currency_manager.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/shop_item_view_texts.h"
#include "shop/shop_manager.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

namespace Reelplot {

ShopItemDetailView* ShopItemDetailView::Instance() {
    if (ShopItemDetailView* view = SingleInstance<ShopItemDetailView>::Find())
        return view;
    LogManager::LogError("[ShopItemDetailView] 场景中未找到ShopItemDetailView实例", LogTag::UI);
    return nullptr;
}

void ShopItemDetailView::Awake() {
    if (!SingleInstance<ShopItemDetailView>::Register(*this)) {
        // OnDestroy also runs for this extra copy; the flag makes it leave alone the subscription
        // and registration, which this copy never made.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (Button* button = closeButton.Get())
        button->onClick.Add(this, &ShopItemDetailView::Hide);
    else
        LogManager::LogError("[ShopItemDetailView] 关闭按钮未设置", LogTag::UI);
    if (Button* button = purchaseButton.Get())
        button->onClick.Add(this, &ShopItemDetailView::OnPurchaseClicked);
    else
        LogManager::LogError("[ShopItemDetailView] 购买按钮未设置", LogTag::UI);
    if (Button* button = useButton.Get())
        button->onClick.Add(this, &ShopItemDetailView::OnUseClicked);
    else
        LogManager::LogError("[ShopItemDetailView] 使用按钮未设置", LogTag::UI);
    if (ShopManager* shop = ShopManager::Instance())
        shop->OnItemPurchased.Add(this, &ShopItemDetailView::OnItemPurchased);

    CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        LogManager::LogError("[ShopItemDetailView] CanvasGroup未设置", LogTag::UI);
        return;
    }
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    Object().SetActive(false);
}

void ShopItemDetailView::OnEnable() {
    if (Text* price = priceText.Get())
        originalPriceColor = price->GetColor();
}

void ShopItemDetailView::OnDestroy() {
    if (duplicate)
        return;
    if (ShopManager* shop = SingleInstance<ShopManager>::Registered())
        shop->OnItemPurchased.Remove(this, &ShopItemDetailView::OnItemPurchased);
    SingleInstance<ShopItemDetailView>::Unregister(*this);
}

const ShopItem* ShopItemDetailView::CurrentItem() const {
    ShopManager* shop = ShopManager::Instance();
    return shop && !currentItemId.empty() ? shop->FindItemById(currentItemId) : nullptr;
}

void ShopItemDetailView::Show(const ShopItem& item) {
    currentItemId = item.id;
    // A toast still owed for the item shown before is dropped, so an ad purchase reported after
    // the switch brings up no message over the new item.
    awaitedPurchaseId.reset();
    Object().SetActive(true);
    if (CanvasGroup* group = canvasGroup.Get()) {
        // A Hide still fading would otherwise pull the alpha down again and, when done, switch off
        // the view just reopened.
        KillTweensOf(group);
        group->SetAlpha(0);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        FadeAlpha(*group, 1, showDuration);
    }
    if (VideoPlayer* before = beforeVideoPlayer.Get()) {
        before->Object().SetActive(true);
        if (!item.beforeVideoPath.empty())
            LoadAndPlayVideo(*before, item.beforeVideoPath);
    }
    if (VideoPlayer* after = afterVideoPlayer.Get())
        after->Object().SetActive(false);
    UpdateUI();
}

void ShopItemDetailView::Hide() {
    for (VideoPlayer* player : {beforeVideoPlayer.Get(), afterVideoPlayer.Get()})
        if (player)
            player->Stop();
    CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        // Without a group there is nothing to fade, so the view closes at once.
        Object().SetActive(false);
        return;
    }
    // Input is cut before the fade begins, so a tap during those hideDuration seconds cannot buy,
    // use or close again.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    KillTweensOf(group);
    // The callback runs after the fade, by which time the view may be destroyed; the handle lets
    // it check first, where a bare this could not.
    Handle<ShopItemDetailView> self(this);
    FadeAlpha(*group, 0, hideDuration).OnComplete([self] {
        if (self)
            self->Object().SetActive(false);
    });
}

void ShopItemDetailView::UpdateUI() {
    const ShopItem* item = CurrentItem();
    // When the id no longer resolves to a record, the labels keep their last texts.
    if (!item)
        return;
    if (Text* text = nameText.Get())
        text->SetText(item->name);
    if (Text* text = descriptionText.Get())
        text->SetText(item->description);
    if (Text* text = priceText.Get()) {
        text->SetText(std::to_string(item->price));
        CurrencyManager* currency = CurrencyManager::Instance();
        // Without a CurrencyManager the price counts as out of reach and takes insufficientColor.
        const bool affordable = currency && currency->HasEnoughCurrency(item->price, "gold");
        text->SetColor(affordable ? originalPriceColor : insufficientColor);
    }
    if (Text* text = countText.Get())
        text->SetText(fmt::format("使用 x{0}", item->GetDisplayStackCount()));
    if (Button* button = purchaseButton.Get())
        if (Text* label = button->GetComponentInChildren<Text>(true))
            label->SetText(ShopItemTexts::PurchaseLabel(*item));
}

}  // namespace Reelplot
