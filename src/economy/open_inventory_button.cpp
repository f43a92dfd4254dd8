/*
 * Opens and closes the backpack panel from a button whose look and click sound come from the
 * system UI configuration. A tap goes through OnTapped to OpenInventory or CloseInventory, and
 * both prefer the panel placed in the scene. Without one, OpenInventory has MakeInventoryView
 * instantiate a template once and keeps the result in currentInventoryView, which later taps reuse
 * and toggle mode inspects.
 */
#include "economy/open_inventory_button.h"

#include "economy/inventory_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "progress/system_ui_config_manager.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {
namespace {

constexpr int FallbackCanvasOrder = 100;

}  // namespace

void OpenInventoryButton::Awake() {
    button = GetComponent<Button>();
    if (Button* target = button.Get())
        target->onClick.Add(this, &OpenInventoryButton::OnTapped);
    else
        LogManager::LogError("[打开背包按钮] 未找到Button组件！请确保按钮有Button组件");
}

void OpenInventoryButton::Start() {
    if (Button* target = button.Get())
        LogManager::Info(LogTag::UI, "[打开背包按钮] 按钮状态 - 激活: {0}, 可交互: {1}", target->IsActiveAndEnabled(),
                         target->IsInteractable());
}

void OpenInventoryButton::OnEnable() {
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    if (!buttonIcon)
        buttonIcon = GetComponent<Image>();
    // The condition given to the style tests the handle first, so it answers false, without
    // touching this component, once the button is destroyed or disabled.
    Handle<OpenInventoryButton> self(*this);
    style.Apply(&SystemUIConfigManager::GetBackpackButtonConfig(), buttonIcon, true,
                [self] { return self && self->IsActiveAndEnabled(); });
}

void OpenInventoryButton::OnDestroy() {
    if (Button* target = button.Get())
        target->onClick.Remove(this, &OpenInventoryButton::OnTapped);
}

void OpenInventoryButton::OnTapped() {
    LogManager::Log("[打开背包按钮] 点击背包按钮", LogTag::UI);
    style.PlayClick();
    GameObject* made = currentInventoryView.Get();
    // Only a panel made by this button counts as open here. A scene panel is never stored in
    // currentInventoryView, so with one in use and none made, each tap calls Show again even in
    // toggle mode.
    if (toggleMode && made && made->ActiveSelf())
        CloseInventory();
    else
        OpenInventory();
}

// The first hit wins: the assigned template, then the configured path, then the fallback paths in
// their listed order. An empty template means that none of them loaded.
ObjectTemplate OpenInventoryButton::FindTemplate() {
    if (inventoryViewTemplate)
        return inventoryViewTemplate;
    if (ObjectTemplate found = BuiltInResources::LoadTemplate(inventoryViewTemplatePath))
        return found;
    for (const char* path : FallbackTemplatePaths)
        if (ObjectTemplate found = BuiltInResources::LoadTemplate(path)) {
            LogManager::Log(std::string("[打开背包按钮] 从备用路径加载成功: ") + path, LogTag::UI);
            return found;
        }
    return {};
}

// Returns false only when no template was found, and then currentInventoryView stays as it was, so
// the next tap searches again.
bool OpenInventoryButton::MakeInventoryView() {
    const ObjectTemplate found = FindTemplate();
    if (!found) {
        LogManager::LogError("[打开背包按钮] 无法加载背包界面模板: " + inventoryViewTemplatePath +
                             "。请在场景中指定背包界面、设置背包界面模板，或在该资源路径提供模板");
        return false;
    }
    GameObject& copy = Instantiate(found);
    copy.SetName("InventoryView(Instance)");
    currentInventoryView = copy;
    if (Canvas* canvas = FindObjectOfType<Canvas>()) {
        copy.SetParent(&canvas->Object(), false);
        LogManager::Log("[打开背包按钮] 背包界面已添加到Canvas: " + canvas->Object().Name(), LogTag::UI);
        return true;
    }
    LogManager::LogWarning("[打开背包按钮] 未找到Canvas，正在创建新的Canvas", LogTag::UI);
    GameObject& holder = GameObject::Create("InventoryCanvas");
    Canvas& canvas = holder.AddComponent<Canvas>();
    // The order applies only to the canvas made here; a canvas found in the scene keeps its own.
    canvas.SetSortOrder(FallbackCanvasOrder);
    holder.AddComponent<CanvasScaler>();
    holder.AddComponent<GraphicRaycaster>();
    copy.SetParent(&holder, false);
    LogManager::Log("[打开背包按钮] 已创建新Canvas并添加背包界面", LogTag::UI);
    return true;
}

void OpenInventoryButton::OpenInventory() {
    if (InventoryView* inScene = inventoryViewInScene.Get()) {
        LogManager::Log("[打开背包按钮] 使用场景中的背包界面", LogTag::UI);
        inScene->Show();
        return;
    }
    if (GameObject* made = currentInventoryView.Get(); made && made->ActiveSelf()) {
        LogManager::Log("[打开背包按钮] 背包已经打开，跳过", LogTag::UI);
        return;
    }
    // A panel that was made earlier and is now inactive skips this step and is shown again, so
    // repeated opening does not pile up copies.
    if (!currentInventoryView && !MakeInventoryView())
        return;
    GameObject& panel = *currentInventoryView;
    if (InventoryView* view = panel.GetComponent<InventoryView>())
        view->Show();
    else {
        // A template without the view component can still be opened; it is merely activated, and
        // CloseInventory deactivates it in the same way.
        panel.SetActive(true);
        LogManager::LogWarning("[打开背包按钮] 背包界面上没有 InventoryView 组件", LogTag::UI);
    }
    LogManager::Log("[打开背包按钮] 背包打开完成", LogTag::UI);
}

// Checks in the same order as OpenInventory, so both act on the same panel. With neither a scene
// panel nor a made one it does nothing.
void OpenInventoryButton::CloseInventory() {
    if (InventoryView* inScene = inventoryViewInScene.Get()) {
        inScene->Hide();
        return;
    }
    if (GameObject* made = currentInventoryView.Get()) {
        if (InventoryView* view = made->GetComponent<InventoryView>())
            view->Hide();
        else
            made->SetActive(false);
    }
}

}  // namespace Reelplot
