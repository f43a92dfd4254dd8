#include "devtools/storage_reset_button.h"

#include "devtools/persistent_state_discard.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "foundation/storage_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {

void StorageResetButton::Awake() {
    if (!resetButton)
        resetButton = GetComponent<Engine::Button>();
    if (!resetButton) {
        Engine::LogWarning("[StorageResetButton] 未绑定按钮，重置不可用");
        return;
    }
    resetButton->onClick.Add(this, &StorageResetButton::HandleResetClicked);
}

void StorageResetButton::OnDestroy() {
    if (resetButton)
        resetButton->onClick.RemoveAllOf(this);
}

void StorageResetButton::HandleResetClicked() {
    if (!isProcessing)
        StartRoutine(ResetAndRestartRoutine());
}

Routine StorageResetButton::ResetAndRestartRoutine() {
    isProcessing = true;
    StorageManager::DeleteAll();
    StorageManager::Save();
    Engine::LogInfo(
        "[重置调试] StorageManager.DeleteAll + Save 已执行，接下来执行 VariableManager.ResetAllVariables()");
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->ResetAllVariables();
        Engine::LogInfo("[重置调试] VariableManager.ResetAllVariables() 已执行，请查看上方 [变量系统-重置调试] "
                        "日志确认哪个变量的值为 4 以及来源");
    }
    if (restartDelay > 0)
        co_await WaitSeconds(restartDelay);
    // The persistent managers would carry their old state through the reload and write it back.
    const bool reload = !Engine::SceneManager::ActiveSceneName().empty();
    isProcessing = false;
    // This button goes with the scene; its memory stays until the frame ends, and the routine ends here.
    DiscardPersistentState();
    if (reload)
        Engine::SceneManager::ReloadActive();
}

}  // namespace Reelplot
