#pragma once

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "story/variable_manager.h"
#include "ui/common/toast.h"
#include "ui/common/toast_manager.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot::Testing {

/// What the economy leans on, placed as the game scene holds it.
struct EconomyServices {
    VariableManager* variables = nullptr;
    Engine::Canvas* canvas = nullptr;
};

/// Every log line goes to `lines`, undeduplicated; the configuration is the local one; the variable store, a canvas
/// and a toast manager follow. `onToast` hears of each toast as it is made, with its message text.
inline EconomyServices PlaceEconomyServices(std::vector<std::string>& lines,
                                            std::function<void(Engine::GameObject&, Engine::Text&)> onToast) {
    using namespace Engine;
    SetEngineLogOutput([&lines](LogKind, std::string_view text) { lines.emplace_back(text); });
    GameObject& managers = GameObject::Create("Managers");
    Testing::PlaceOpenLogAndLocalConfig(managers);
    EconomyServices placed;
    placed.variables = &managers.AddComponent<VariableManager>();
    placed.canvas = &GameObject::Create("Canvas").AddComponent<Canvas>();
    GameObject& toastObject = GameObject::Create("ToastManager");
    toastObject.SetActive(false);
    ToastManager& toastManager = toastObject.AddComponent<ToastManager>();
    toastManager.toastPrefab = {"Toast", [onToast = std::move(onToast)](GameObject& root) {
                                    Toast& toast = root.AddComponent<Toast>();
                                    toast.canvasGroup = &root.AddComponent<CanvasGroup>();
                                    toast.background = &root.AddComponent<Panel>();
                                    Text& text = GameObject::Create("Message", &root).AddComponent<Text>();
                                    toast.messageText = &text;
                                    onToast(root, text);
                                }};
    toastObject.SetActive(true);
    return placed;
}

}  // namespace Reelplot::Testing
