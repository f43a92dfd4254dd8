/*
 * Shows one item in detail, with an enlarged tile, texts and the use and sell buttons, and carries
 * out those actions through the inventory manager. Show stores a copy of the item, brings the
 * popup to the front of a canvas, makes the tile and then fills in the display. A successful use
 * or sale reads the count again and redraws, and closes the popup when nothing is left. Closing
 * destroys the tile and calls the owner's callback; the popup does not destroy itself.
 */
#include "economy/item_detail_popup.h"

#include "economy/inventory_item_ui.h"
#include "economy/inventory_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <cmath>

namespace Reelplot {
namespace {

// Compared with the size of either anchored coordinate; beyond it an element is reported as
// misplaced.
constexpr float PlaceLimit = 10000;

// An inactive ancestor hides everything below it, so the walk goes up to the root. It switches on
// shared parents too, not just the given object.
void ActivateWithAncestors(GameObject& object) {
    for (GameObject* at = &object; at; at = at->Parent())
        if (!at->ActiveSelf())
            at->SetActive(true);
}

/// Shows an element for certain, and names one that sits where nobody would see it.
void MakeVisible(Component& element, const char* name) {
    ActivateWithAncestors(element.Object());
    element.SetEnabled(true);
    const RectTransform& rect = element.Transform();
    const Vector2 position = rect.AnchoredPosition();
    const Vector2 size = rect.Rect().Size();
    // Only reported: the place and size are left as they are. A width of 0 is enough for the
    // warning, even at a normal position.
    if (std::abs(position.x) > PlaceLimit || std::abs(position.y) > PlaceLimit || size.x <= 0 || size.y <= 0)
        LogManager::Warning(LogTag::UI, "[道具详情弹窗] {0} 的位置或大小异常: ({1}, {2}) {3}x{4}", name, position.x,
                            position.y, size.x, size.y);
}

void ShowText(Text* text, const char* name, const std::string& value) {
    if (!text) {
        LogManager::LogWarning(fmt::format("[道具详情弹窗] {0} 未设置", name));
        return;
    }
    text->SetText(value);
    Color color = text->GetColor();
    // Only the alpha is forced; the text keeps its own colour.
    color.a = 1;
    text->SetColor(color);
    MakeVisible(*text, name);
}

/// Offered exactly when the item allows it, and then fully usable.
void OfferButton(Button* button, const char* name, bool offered) {
    if (!button) {
        LogManager::LogWarning(fmt::format("[道具详情弹窗] {0} 未设置", name));
        return;
    }
    button->Object().SetActive(offered);
    // Must return before MakeVisible, which would activate the button again.
    if (!offered)
        return;
    MakeVisible(*button, name);
    button->SetInteractable(true);
    if (Image* image = button->GetImage())
        image->SetEnabled(true);
    if (Text* label = button->GetComponentInChildren<Text>()) {
        label->SetEnabled(true);
        Color color = label->GetColor();
        color.a = 1;
        label->SetColor(color);
    }
}

}  // namespace

void ItemDetailPopup::Awake() {
    if (Button* use = useButton.Get())
        use->onClick.Add(this, &ItemDetailPopup::OnUseClicked);
    if (Button* sell = sellButton.Get())
        sell->onClick.Add(this, &ItemDetailPopup::OnSellClicked);
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &ItemDetailPopup::OnClose);
}

void ItemDetailPopup::OnDestroy() {
    // After OnClose the handle is already empty and nothing is left to destroy here.
    if (InventoryItemUI* tile = itemIconUI.Get())
        Destroy(&tile->Object());
}

void ItemDetailPopup::Show(const InventoryItemData& data, std::function<void()> onCloseCallback) {
    // A copy, so the count can later be updated here without touching the caller's item.
    itemData = data;
    onClose = std::move(onCloseCallback);
    Object().SetActive(true);
    BringOnScreen();
    // The tile comes before UpdateDisplay, which writes the count into it.
    MakeLargeTile();
    UpdateDisplay();
    Canvas::ForceUpdateCanvases();
}

void ItemDetailPopup::BringOnScreen() {
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    // The popup is moved only when it has no canvas above it. If the scene has none either, the
    // error is logged and the rest of the setup still runs.
    if (!canvas) {
        canvas = FindObjectOfType<Canvas>();
        if (!canvas)
            LogManager::LogError("[道具详情弹窗] ✗ 未找到Canvas，弹窗可能无法显示");
        else
            Object().SetParent(&canvas->Object(), false);
    }
    if (canvas) {
        // Later siblings are drawn over earlier ones, so this puts the popup on top within its
        // parent.
        Object().SetAsLastSibling();
        canvas->SetEnabled(true);
    }
    ActivateWithAncestors(Object());
    if (CanvasGroup* group = GetComponentInParent<CanvasGroup>(true)) {
        // Only a practically invisible group is raised to full alpha; one at 0.5 keeps its value.
        if (group->Alpha() < 0.01f)
            group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void ItemDetailPopup::MakeLargeTile() {
    if (InventoryItemUI* previous = itemIconUI.Get())
        Destroy(&previous->Object());
    // Emptied before the checks, so the early returns below leave no handle to the old tile.
    itemIconUI = nullptr;
    RectTransform* container = itemIconContainer.Get();
    if (!itemData || !container || !itemTemplate) {
        LogManager::LogWarning("[道具详情弹窗] 缺少物品数据、图标容器或物品模板，不显示大图标");
        return;
    }
    GameObject& copy = Instantiate(itemTemplate, &container->Object());
    InventoryItemUI* tile = copy.GetComponent<InventoryItemUI>();
    if (!tile) {
        LogManager::LogWarning("[道具详情弹窗] 物品模板上没有 InventoryItemUI，不显示大图标");
        Destroy(&copy);
        return;
    }
    itemIconUI = tile;
    copy.Transform().Stretch();
    copy.Transform().SetLocalScale({1, 1});
    tile->Initialize(
        *itemData, [](const InventoryItemData&) { LogManager::Log("[道具详情弹窗] 点击了大图标"); }, false);
    if (CanvasGroup* group = copy.GetComponent<CanvasGroup>())
        group->SetAlpha(1);
    // The large tile only shows the item: a tap on it opens nothing.
    if (Button* button = tile->itemButton.Get()) {
        button->SetInteractable(false);
        button->SetEnabled(false);
    }
    // The popup shows the name in its own text, so the tile's label would repeat it.
    if (Text* name = tile->nameText.Get())
        name->Object().SetActive(false);
    StartRoutine(FitLargeTileNextFrame());
}

// Applies the stretch, scale and hidden label again a frame after the tile was set up. The tile is
// looked up after the wait, since closing the popup in between destroys it.
Routine ItemDetailPopup::FitLargeTileNextFrame() {
    co_await NextFrame();
    InventoryItemUI* tile = itemIconUI.Get();
    if (!tile)
        co_return;
    tile->Transform().Stretch();
    tile->Transform().SetLocalScale({1, 1});
    if (Text* name = tile->nameText.Get())
        name->Object().SetActive(false);
}

void ItemDetailPopup::UpdateDisplay() {
    if (!itemData) {
        LogManager::LogError("[道具详情弹窗] 没有物品数据");
        return;
    }
    const InventoryItemData& item = *itemData;
    // Falls back from the display name to the variable name, then to a fixed placeholder, so the
    // title is never empty.
    const std::string name = !item.GetDisplayName().empty() ? item.GetDisplayName()
                             : !item.variableName.empty()   ? item.variableName
                                                            : std::string("未知道具");
    ShowText(nameText.Get(), "nameText", name);
    if (InventoryItemUI* tile = itemIconUI.Get()) {
        tile->UpdateCount(item.count);
        // Hidden again after the count update, so that the label stays off on every redraw.
        if (Text* tileName = tile->nameText.Get())
            tileName->Object().SetActive(false);
    }
    const std::string description = item.GetDescription();
    ShowText(descriptionText.Get(), "descriptionText", description.empty() ? std::string("暂无描述") : description);
    OfferButton(useButton.Get(), "useButton", item.IsUsable());
    OfferButton(sellButton.Get(), "sellButton", item.IsSellable());
    // ShowText reactivates the price, so it returns if an earlier update had hidden it. For an
    // item that cannot be sold a missing price text is no cause for a warning.
    if (item.IsSellable())
        ShowText(sellPriceText.Get(), "sellPriceText", fmt::format("X {0}", item.GetSellPrice()));
    else if (Text* price = sellPriceText.Get())
        price->Object().SetActive(false);
    if (Button* close = closeButton.Get())
        MakeVisible(*close, "closeButton");
}

void ItemDetailPopup::OnUseClicked() {
    if (!itemData)
        return;
    InventoryManager* inventory = InventoryManager::Instance();
    // On failure the popup stays open with its data unchanged, and the player gets a toast.
    if (!inventory || !inventory->UseItem(itemData->variableName)) {
        ToastManager::Show("使用失败");
        return;
    }
    AfterSuccess();
}

void ItemDetailPopup::OnSellClicked() {
    if (!itemData)
        return;
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || !inventory->SellItem(itemData->variableName)) {
        ToastManager::Show("售卖失败");
        return;
    }
    AfterSuccess();
}

// Called only once an action has succeeded, which is why neither the item data nor the manager is
// checked again.
void ItemDetailPopup::AfterSuccess() {
    // Read from the inventory instead of counted down here. If it reports 2 the popup stays open
    // showing 2; if it reports 0 the popup closes.
    itemData->count = InventoryManager::Instance()->GetItemCount(itemData->variableName);
    UpdateDisplay();
    // Closing comes last, because the callback may destroy this popup.
    if (itemData->count <= 0)
        OnClose();
}

void ItemDetailPopup::OnClose() {
    if (InventoryItemUI* tile = itemIconUI.Get())
        Destroy(&tile->Object());
    itemIconUI = nullptr;
    if (onClose) {
        // The callback usually destroys this popup; keep it alive through the call.
        const std::function<void()> callback = onClose;
        // Running the local copy keeps the callable and its captures valid even if the callback
        // destroys or replaces onClose.
        callback();
    }
}

}  // namespace Reelplot
