/*
 * Shows one panel for two kinds of notice: timed ones, raised by checkpoint and memory events or
 * by a direct call, and a thinking notice that stays until it is hidden or replaced. A checkpoint
 * notice fades in, runs SwitchToFinal and then HideAfterDelay; a memory notice goes to
 * HideAfterDelay directly. Both kinds share the panel, its canvas group and the two routine
 * handles. Whoever shows or hides a notice must therefore stop the pending routines and kill the
 * running fade first, or the earlier notice would act on the later one.
 */
#include "player/view/notification_popup.h"

#include "engine/scene/tween.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

namespace {

constexpr const char* DefaultThinkingMessage = "NPC思考中...";

// Null stands for a missing panel as well as a missing group, so callers need one check for both.
Engine::CanvasGroup* GroupOf(const Handle<GameObject>& panel) {
    return panel ? panel->GetComponent<Engine::CanvasGroup>() : nullptr;
}

}  // namespace

// ---- Creation and subscriptions ----

void NotificationPopup::Awake() {
    if (popupPanel) {
        popupPanel->SetActive(false);
        Engine::CanvasGroup* group = GroupOf(popupPanel);
        if (!group) {
            LogManager::LogError("【加载提示】CanvasGroup组件缺失");
            group = &popupPanel->AddComponent<Engine::CanvasGroup>();
        }
        // ShowNotification fades from whatever alpha it finds, so the first notice needs this zero
        // to fade in.
        group->SetAlpha(0);
    } else {
        LogManager::LogError("【加载提示】popupPanel引用为空");
    }
    SetEnabled(true);
    Object().SetActive(true);
    // A canvas above that is inactive or disabled would keep the panel from being drawn, however
    // it is set itself.
    if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) {
        canvas->Object().SetActive(true);
        canvas->SetEnabled(true);
    }
}

void NotificationPopup::OnEnable() {
    Subscribe();
}

void NotificationPopup::Start() {
    // A missing reference ends the set-up, but a subscription made in OnEnable stays. Notices can
    // still arrive, which is why ShowNotification has to test its parts again.
    if (!popupPanel || !iconImage || !messageText || !loadingCircle) {
        LogManager::LogError("【加载提示】缺少必要的UI组件引用");
        return;
    }
    if (!loadingSprite || !checkmarkSprite || !memoryUnlockSprite) {
        LogManager::LogError("【加载提示】缺少必要的Sprite引用");
        return;
    }
    // A second try for a manager that did not exist yet in OnEnable; for one already joined it
    // does nothing.
    Subscribe();
    SetEnabled(true);
    Object().SetActive(true);
    popupPanel->SetActive(false);
}

void NotificationPopup::OnDisable() {
    Unsubscribe();
}

// Each manager has its own flag, so repeated calls add the handlers once, and one missing manager
// does not hold up the other.
void NotificationPopup::Subscribe() {
    if (!subscribedToCheckpoints) {
        if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
            checkpoints->OnCheckpointCreated.Add(this, &NotificationPopup::HandleCheckpointCreated);
            checkpoints->OnCheckpointLoaded.Add(this, &NotificationPopup::HandleCheckpointLoaded);
            subscribedToCheckpoints = true;
        } else {
            LogManager::LogWarning("【加载提示】无法获取CheckpointManager实例，无法订阅事件");
        }
    }
    if (!subscribedToMemories) {
        if (MemoryManager* memories = MemoryManager::Instance()) {
            memories->OnMemoryUnlocked.Add(this, &NotificationPopup::HandleMemoryUnlocked);
            subscribedToMemories = true;
        } else {
            LogManager::LogWarning("【加载提示】无法获取MemoryManager实例，无法订阅事件");
        }
    }
}

// The flags are cleared even when the manager is gone, so the next OnEnable subscribes to
// whichever instance exists then.
void NotificationPopup::Unsubscribe() {
    if (subscribedToCheckpoints) {
        if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
            checkpoints->OnCheckpointCreated.Remove(this, &NotificationPopup::HandleCheckpointCreated);
            checkpoints->OnCheckpointLoaded.Remove(this, &NotificationPopup::HandleCheckpointLoaded);
        }
        subscribedToCheckpoints = false;
    }
    if (subscribedToMemories) {
        if (MemoryManager* memories = MemoryManager::Instance())
            memories->OnMemoryUnlocked.Remove(this, &NotificationPopup::HandleMemoryUnlocked);
        subscribedToMemories = false;
    }
}

// ---- Notices ----

void NotificationPopup::HandleCheckpointCreated(std::string /*nodeId*/) {
    // The first text stays for iconSwitchDelay, a fixed time; no progress of the saving is
    // followed.
    ShowNotification("检查点储存中", "检查点已储存", true);
}

void NotificationPopup::HandleCheckpointLoaded(std::string /*nodeId*/) {
    ShowNotification("检查点加载中", "检查点已加载", true);
}

void NotificationPopup::HandleMemoryUnlocked(std::string /*chapterId*/, std::string /*memoryId*/) {
    ShowNotification("记忆点已解锁", "新的记忆点已解锁", false);
}

void NotificationPopup::ShowNotification(const std::string& initialMessage, const std::string& finalMessage,
                                         bool isCheckpoint) {
    if (!popupPanel) {
        LogManager::LogError("【加载提示】popupPanel为空，无法显示通知");
        return;
    }
    // A hide timer left from the previous notice would fade this one out too early.
    StopNotificationCoroutines();
    // A fade-out still running from the previous notice would otherwise switch this one off when it ends.
    StopPanelTweens();
    popupPanel->SetActive(true);
    if (messageText)
        messageText->SetText(initialMessage);
    if (isCheckpoint) {
        if (!loadingSprite) {
            LogManager::LogError("【加载提示】loadingSprite为空，无法显示加载图标");
            return;
        }
        if (iconImage)
            iconImage->SetSprite(loadingSprite);
        if (loadingCircle)
            loadingCircle->Object().SetActive(true);
    } else {
        if (!memoryUnlockSprite) {
            LogManager::LogError("【加载提示】memoryUnlockSprite为空，无法显示记忆图标");
            return;
        }
        if (iconImage)
            iconImage->SetSprite(memoryUnlockSprite);
        if (loadingCircle)
            loadingCircle->Object().SetActive(false);
    }
    Engine::CanvasGroup* group = GroupOf(popupPanel);
    if (!group) {
        LogManager::LogError("【加载提示】CanvasGroup组件为空，无法执行淡入动画");
        return;
    }
    // The fade starts from the present alpha, so replacing a visible notice does not blink. With
    // the default times a checkpoint notice changes text at 0.5 s, starts to fade at 2.5 s and is
    // off at 2.8 s; a memory notice keeps its first text, fades at 2 s and is off at 2.3 s.
    FadeAlpha(*group, 1, fadeDuration);
    if (isCheckpoint)
        switchIconCoroutine = StartRoutine(SwitchToFinal(finalMessage));
    else
        hideAfterDelayCoroutine = StartRoutine(HideAfterDelay());
}

// The message is taken by value because the routine resumes after the caller's string may have
// gone.
Routine NotificationPopup::SwitchToFinal(std::string finalMessage) {
    co_await Engine::WaitSeconds(iconSwitchDelay);
    if (iconImage)
        iconImage->SetSprite(checkmarkSprite);
    if (loadingCircle)
        loadingCircle->Object().SetActive(false);
    if (messageText)
        messageText->SetText(finalMessage);
    // The hide timer starts only now, which gives the final text the whole of showDuration.
    hideAfterDelayCoroutine = StartRoutine(HideAfterDelay());
    switchIconCoroutine = {};
}

Routine NotificationPopup::HideAfterDelay() {
    co_await Engine::WaitSeconds(showDuration);
    if (Engine::CanvasGroup* group = GroupOf(popupPanel)) {
        // The callback holds a handle to the panel and tests it, since the panel may be destroyed
        // before the fade ends.
        Handle<GameObject> panel = popupPanel;
        FadeAlpha(*group, 0, fadeDuration).OnComplete([panel] {
            if (panel)
                panel->SetActive(false);
        });
    }
    // From here on the fade-out runs without a routine, so StopNotificationCoroutines cannot halt
    // it; StopPanelTweens can.
    hideAfterDelayCoroutine = {};
}

// ---- The thinking notice ----

void NotificationPopup::ShowThinkingNotification(const std::string& message) {
    if (!popupPanel) {
        LogManager::LogError("【加载提示】popupPanel为空，无法显示AI思考提示");
        return;
    }
    if (!iconImage || !messageText || !loadingCircle) {
        LogManager::LogError("【加载提示】缺少必要UI引用，无法显示AI思考提示");
        return;
    }
    // No new hide routine is started afterwards, which is what keeps this notice on screen.
    StopNotificationCoroutines();
    popupPanel->SetActive(true);
    messageText->SetText(Engine::IsEmptyOrWhiteSpace(message) ? DefaultThinkingMessage : Engine::Trim(message));
    if (!loadingSprite) {
        LogManager::LogError("【加载提示】loadingSprite为空，无法显示AI思考图标");
        return;
    }
    iconImage->SetSprite(loadingSprite);
    loadingCircle->Object().SetActive(true);
    Engine::CanvasGroup* group = GroupOf(popupPanel);
    if (!group)
        group = &popupPanel->AddComponent<Engine::CanvasGroup>();
    // The old fade must end before alpha is set, or it would overwrite the zero on its next step.
    StopPanelTweens();
    group->SetAlpha(0);
    FadeAlpha(*group, 1, fadeDuration);
}

// Does not ask which notice is up: a checkpoint or memory notice on the panel is hidden as well,
// and its pending text change is cancelled.
void NotificationPopup::HideThinkingNotification() {
    if (!popupPanel)
        return;
    StopNotificationCoroutines();
    Engine::CanvasGroup* group = GroupOf(popupPanel);
    if (!group) {
        popupPanel->SetActive(false);
        return;
    }
    StopPanelTweens();
    Handle<GameObject> panel = popupPanel;
    FadeAlpha(*group, 0, fadeDuration).OnComplete([panel] {
        if (panel)
            panel->SetActive(false);
    });
}

// Ends the timed steps but not a fade in progress; replacing a notice takes StopPanelTweens too.
void NotificationPopup::StopNotificationCoroutines() {
    StopRoutine(switchIconCoroutine);
    StopRoutine(hideAfterDelayCoroutine);
    switchIconCoroutine = {};
    hideAfterDelayCoroutine = {};
}

void NotificationPopup::StopPanelTweens() {
    if (Engine::CanvasGroup* group = GroupOf(popupPanel))
        Engine::KillTweensOf(group);
}

}  // namespace Reelplot
