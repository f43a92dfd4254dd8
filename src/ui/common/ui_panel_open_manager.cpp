/*
 * Maps panel names to their configurations and raises the matching events on request. The map is
 * built from `panelConfigs` in `Awake`, so entries added or renamed later are found only after
 * `InitializePanelDictionary` runs again.
 */
#include "ui/common/ui_panel_open_manager.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "foundation/single_instance.h"

namespace Reelplot {

UIPanelOpenManager* UIPanelOpenManager::Instance() {
    return SingleInstance<UIPanelOpenManager>::FindOrCreate("UIPanelOpenManager");
}

void UIPanelOpenManager::Awake() {
    if (!SingleInstance<UIPanelOpenManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    // Comes after the registration test, so a duplicate is destroyed without first being kept
    // across scene loads.
    DontDestroyOnLoad(Object());
    InitializePanelDictionary();
}

void UIPanelOpenManager::OnDestroy() {
    SingleInstance<UIPanelOpenManager>::Unregister(*this);
}

void UIPanelOpenManager::InitializePanelDictionary() {
    panelDict.clear();
    for (const std::shared_ptr<UIPanelConfig>& config : panelConfigs) {
        if (!config || config->panelName.empty())
            continue;
        // With two entries called "Shop", the second is logged and skipped, and `OpenPanel` raises
        // the first one's event.
        if (panelDict.contains(config->panelName)) {
            LogWarning("[UIPanelOpenManager] 检测到重复的界面名称: {}", config->panelName);
            continue;
        }
        panelDict.emplace(config->panelName, config);
    }
}

bool UIPanelOpenManager::OpenPanel(const std::string& panelName) {
    if (panelName.empty()) {
        LogWarning("[UIPanelOpenManager] 界面名称不能为空");
        return false;
    }
    const auto found = panelDict.find(panelName);
    if (found == panelDict.end()) {
        LogWarning("[UIPanelOpenManager] 未找到界面: {}", panelName);
        return false;
    }
    // Held here: a reaction may rebuild the map.
    const std::shared_ptr<UIPanelConfig> config = found->second;
    // The panel's own listeners run before the general ones. The result is true even if nothing is
    // bound to either event.
    config->onPanelOpen.Raise();
    onAnyPanelOpened.Raise(panelName);
    if (enableDebugLog)
        LogInfo("[UIPanelOpenManager] 打开界面: {}", panelName);
    return true;
}

std::vector<std::string> UIPanelOpenManager::GetAllPanelNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted rather than in the order of `panelConfigs`.
    for (const auto& [name, config] : panelDict)
        names.push_back(name);
    return names;
}

}  // namespace Reelplot
