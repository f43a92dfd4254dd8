/*
 * Keeps a grid of tiles in step with the inventory, keyed by variable name, and opens one detail
 * popup at a time. Enabling the view subscribes to the inventory's events and starts a delayed
 * refresh; disabling it unsubscribes and closes the popup. Count changes go straight to the tile
 * concerned, while other changes end in RefreshInventory, which reconciles the tile map with the
 * held items. Routines and callbacks can run after tiles or the view are gone, so these are
 * reached through handles that are checked at use.
 */
#include "economy/inventory_view.h"

#include "economy/inventory_item_ui.h"
#include "economy/inventory_manager.h"
#include "economy/item_detail_popup.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "progress/running_story.h"
#include "story/variable_manager.h"

#include <set>

namespace Reelplot {
namespace {

constexpr float ShowRefreshDelay = 0.2f;
// The wait adds up its own steps, so 0.1 against 0.5 gives about five checks before it gives up.
constexpr float ManagerWaitLimit = 0.5f;
constexpr float ManagerWaitStep = 0.1f;

bool ManagersReady() {
    return VariableManager::Instance() && ConfigManager::Instance();
}

}  // namespace

void InventoryView::Awake() {
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &InventoryView::Hide);
    ApplyLayout();
}

void InventoryView::ApplyLayout() {
    Transform().Stretch();
    if (Button* close = closeButton.Get()) {
        RectTransform& rect = close->Transform();
        // Anchors and pivot all sit in the bottom-left corner, so the offset of 20 is the gap to
        // both edges.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({20, 20});
    }
    if (ScrollRect* scroll = scrollRect.Get()) {
        scroll->SetHorizontal(false);
        scroll->SetVertical(true);
    }
    if (RectTransform* content = contentContainer.Get()) {
        // Stretched across the top edge with the pivot at the top, so the content grows downwards
        // as rows are added.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        if (GridLayoutGroup* grid = content->Object().GetComponent<GridLayoutGroup>()) {
            grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(columnsPerRow);
            grid->SetSpacing({itemSpacing, itemSpacing});
            // The padding is cut to a whole number: 10.7 gives an inset of 10.
            const float inset = static_cast<float>(static_cast<int>(padding));
            grid->SetPadding({inset, inset, inset, inset});
        }
    }
}

void InventoryView::Show() {
    Object().SetActive(true);
    // Without a running story the panel still opens; only the pause is skipped.
    if (RunningStory* story = Port<RunningStory>::Get())
        story->PauseStory();
    StartRoutine(RefreshAfterShow());
}

void InventoryView::Hide() {
    Object().SetActive(false);
    if (RunningStory* story = Port<RunningStory>::Get())
        story->ResumeStory();
}

void InventoryView::OnEnable() {
    Subscribe();
    StartRoutine(RefreshWhenManagersReady());
}

void InventoryView::OnDisable() {
    Unsubscribe();
    CloseDetailPopup();
}

void InventoryView::Subscribe() {
    InventoryManager* inventory = InventoryManager::Instance();
    // The flag keeps each handler registered once however often the view is enabled. With no
    // inventory it stays false, so the next enabling tries again.
    if (subscribed || !inventory)
        return;
    inventory->OnInventoryChanged.Add(this, &InventoryView::OnInventoryChanged);
    inventory->OnItemAdded.Add(this, &InventoryView::OnItemAdded);
    inventory->OnItemRemoved.Add(this, &InventoryView::OnItemRemoved);
    inventory->OnItemCountChanged.Add(this, &InventoryView::OnItemCountChanged);
    subscribed = true;
}

void InventoryView::Unsubscribe() {
    if (!subscribed)
        return;
    // Cleared before the quit check, so the view counts as unsubscribed on either path.
    subscribed = false;
    // While the game quits, no manager is made again only to be left.
    if (Application::IsQuitting())
        return;
    if (InventoryManager* inventory = InventoryManager::Instance()) {
        inventory->OnInventoryChanged.Remove(this, &InventoryView::OnInventoryChanged);
        inventory->OnItemAdded.Remove(this, &InventoryView::OnItemAdded);
        inventory->OnItemRemoved.Remove(this, &InventoryView::OnItemRemoved);
        inventory->OnItemCountChanged.Remove(this, &InventoryView::OnItemCountChanged);
    }
}

// Gives the managers a limited time to appear, then goes on regardless: a timeout is only logged,
// and the refreshes cope with a missing inventory.
Routine InventoryView::RefreshWhenManagersReady() {
    co_await NextFrame();
    float waited = 0;
    while (!ManagersReady() && waited < ManagerWaitLimit) {
        co_await WaitSeconds(ManagerWaitStep);
        waited += ManagerWaitStep;
    }
    if (!ManagersReady())
        LogManager::LogWarning("[背包界面-刷新] Android平台：等待超时，某些管理器可能未初始化");
    // The inventory refreshes itself first, and the grid reads its items a frame later.
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->RefreshInventory();
    co_await NextFrame();
    RefreshInventory();
}

Routine InventoryView::RefreshAfterShow() {
    co_await WaitSeconds(ShowRefreshDelay);
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->RefreshInventory();
    co_await NextFrame();
    RefreshInventory();
}

Routine InventoryView::RefreshTilesNextFrame() {
    co_await NextFrame();
    // Nothing is awaited inside the loop, so the map cannot change under the iteration from
    // another routine. Tiles destroyed during the wait give a null handle and are passed over.
    for (auto& [name, tile] : itemUIs)
        if (InventoryItemUI* live = tile.Get())
            live->UpdateDisplay();
}

// Returns null when the template or container is missing, so callers must check. A template
// without the tile component gets one added to its copy.
InventoryItemUI* InventoryView::MakeTile() {
    RectTransform* content = contentContainer.Get();
    if (!itemTemplate || !content) {
        LogManager::LogWarning("[背包界面] 物品模板或容器未设置，无法创建物品格子");
        return nullptr;
    }
    GameObject& copy = Instantiate(itemTemplate, &content->Object());
    copy.SetAsLastSibling();
    InventoryItemUI* tile = copy.GetComponent<InventoryItemUI>();
    return tile ? tile : &copy.AddComponent<InventoryItemUI>();
}

// Reconciles instead of rebuilding. With tiles for a and b and items b and c, the tile of a is
// destroyed, that of b is reused and initialized again, and c gets a new one.
void InventoryView::RefreshInventory() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory)
        return;
    const std::vector<InventoryItemData> items = inventory->GetAllItems();
    if (GameObject* hint = emptyHint.Get())
        hint->SetActive(items.empty());

    std::set<std::string> held;
    for (const InventoryItemData& item : items)
        held.insert(item.variableName);
    // The iterator advances by hand: erase already returns the next entry, so only the kept branch
    // increments.
    for (auto entry = itemUIs.begin(); entry != itemUIs.end();) {
        if (held.contains(entry->first)) {
            ++entry;
            continue;
        }
        if (InventoryItemUI* tile = entry->second.Get())
            Destroy(&tile->Object());
        entry = itemUIs.erase(entry);
    }

    // Tiles keep this callback, so it holds a handle, and a tap that comes after the view is gone
    // does nothing.
    Handle<InventoryView> self(*this);
    const auto onClick = [self](const InventoryItemData& item) {
        if (self)
            self->OnItemClicked(item);
    };
    for (const InventoryItemData& item : items) {
        // The contains test stops operator[] from inserting an empty entry. An entry whose tile
        // has died also gives null, and a new tile then takes its place under the same name.
        InventoryItemUI* tile = itemUIs.contains(item.variableName) ? itemUIs[item.variableName].Get() : nullptr;
        if (!tile) {
            tile = MakeTile();
            // The item is left out of this pass, and a later refresh tries again.
            if (!tile)
                continue;
            itemUIs[item.variableName] = tile;
        }
        tile->Initialize(item, onClick, true);
    }
    if (RectTransform* content = contentContainer.Get())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    StartRoutine(RefreshTilesNextFrame());
}

void InventoryView::OnInventoryChanged() {
    RefreshInventory();
}

void InventoryView::OnItemAdded(std::string name, InventoryItemData item) {
    // A known item needs only its new count. A new name, or one whose tile has died, goes through
    // the full refresh, where tiles are made.
    if (InventoryItemUI* tile = itemUIs.contains(name) ? itemUIs[name].Get() : nullptr)
        tile->UpdateCount(item.count);
    else
        RefreshInventory();
    if (GameObject* hint = emptyHint.Get())
        hint->SetActive(false);
}

void InventoryView::OnItemRemoved(std::string name) {
    // The tile goes at once, whatever the inventory still lists. The refresh that follows updates
    // the empty hint, and would make a new tile if the item were still held.
    if (const auto entry = itemUIs.find(name); entry != itemUIs.end()) {
        if (InventoryItemUI* tile = entry->second.Get())
            Destroy(&tile->Object());
        itemUIs.erase(entry);
    }
    RefreshInventory();
}

void InventoryView::OnItemCountChanged(std::string name, int, int newCount) {
    // A name without a live tile is ignored; this handler makes none.
    if (const auto entry = itemUIs.find(name); entry != itemUIs.end())
        if (InventoryItemUI* tile = entry->second.Get())
            tile->UpdateCount(newCount);
}

void InventoryView::OnItemClicked(const InventoryItemData& item) {
    // Closed before anything can fail, so a tap never leaves the previous item's detail open.
    CloseDetailPopup();
    if (!itemDetailPopupTemplate) {
        LogManager::LogError("[背包界面] 物品详情弹窗模板未设置");
        return;
    }
    GameObject& copy = Instantiate(itemDetailPopupTemplate, &Object());
    copy.SetName("ItemDetailPopup(Instance)");
    // The view's own canvas is preferred, even an inactive one, before any canvas of the scene.
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    if (!canvas)
        canvas = FindObjectOfType<Canvas>();
    // Once under the canvas the popup need not be a child of this panel, so hiding the panel would
    // not hide it; OnDisable closes it explicitly.
    if (canvas)
        copy.SetParent(&canvas->Object(), false);
    ItemDetailPopup* popup = copy.GetComponent<ItemDetailPopup>();
    if (!popup) {
        LogManager::LogError("[背包界面] 物品详情弹窗模板上没有 ItemDetailPopup 组件");
        return;
    }
    // Recorded before Show, because the close callback destroys whatever popup this handle names.
    currentDetailPopup = popup;
    Handle<InventoryView> self(*this);
    popup->Show(item, [self] {
        if (self)
            self->CloseDetailPopup();
        LogManager::Log("[背包系统] 详情弹窗已关闭");
    });
}

void InventoryView::CloseDetailPopup() {
    // The popup may already have been destroyed elsewhere; the handle then gives null and only the
    // field is reset.
    if (ItemDetailPopup* popup = currentDetailPopup.Get())
        Destroy(&popup->Object());
    currentDetailPopup = nullptr;
}

}  // namespace Reelplot
