/*
 * Takes a tapped choice through an optional AI decision or advertisement to its routing. Without
 * an ad the value overrides, the UI cleanup and HandleNormalChoice run at once; with one, a
 * confirmation and the ad come first, and routing waits for the watched callback.
 * choiceFlowPending blocks further taps while an ad flow runs, and awaitingConfirmation marks the
 * stretch in which a vanished dialog counts as a cancel. Buttons are disabled when the ad flow
 * starts, and cancel, failure and success each enable them again.
 */
#include "ads/ad_integration_service.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"
#include "ui/common/vibration_manager.h"

#include <fmt/format.h>

#include <optional>

namespace Reelplot {

// The arguments are taken by value, so they stay valid when handling the tap clears the buttons it
// came from.
void ChoiceHandler::OnChoiceSelected(NodeRef<ChoiceNode> node, std::string targetNodeId) {
    if (!node) {
        LogManager::LogError("[ChoiceHandler] OnChoiceSelected: node为null", LogTag::StoryPlayer);
        return;
    }
    // This must come before the pending test below, or a dialog closed without an answer would
    // leave the flow pending and later taps ignored.
    if (choiceFlowPending && (AwaitedConfirmationClosed() || AwaitedAiDialogAbandoned()))
        EndChoiceFlow();  // Closed by other code without an answer: as if cancelled.
    if (choiceFlowPending) {
        // Ad-marked buttons stay tappable during a confirmation, an ad or an AI decision: a second flow would route
        // twice.
        LogManager::Warning(LogTag::StoryPlayer, "{}选项流程进行中，忽略点击: {}", LOG_PREFIX, node->nodeId);
        return;
    }
    // A value of 0 or less is passed as no value, leaving it to the vibration manager; a duration
    // of 40 is passed as 40.
    if (VibrationManager* vibration = VibrationManager::Instance())
        vibration->TriggerButtonVibration(
            node->vibrationIntensity > 0 ? std::optional<int>(node->vibrationIntensity) : std::nullopt,
            node->vibrationDurationMs > 0 ? std::optional<int>(node->vibrationDurationMs) : std::nullopt);
    if (node->clickToastEnabled) {
        const std::string toast = Trim(node->clickToastText);
        if (!toast.empty())
            if (StoryPlayerView* screen = view.Get())
                screen->ShowToast(toast);
    }
    if (!TryHandleAIDialogChoice(node, targetNodeId))
        HandleChoiceWithAdService(node, targetNodeId);
}

// Returns true even without a player, so callers stop in either case. The current node id is set
// first, so HandleDeadpoint runs with the choice as the current node.
bool ChoiceHandler::EnterIfDeadpoint(const ChoiceNode& node) {
    if (!node.isDeadpoint)
        return false;
    if (storyPlayer) {
        storyPlayer->currentNodeId = node.nodeId;
        storyPlayer->HandleDeadpoint();
    }
    return true;
}

// The deadpoint test comes before the ad test, so a deadpoint choice does not ask for an ad.
void ChoiceHandler::HandleChoiceWithAdService(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId) {
    if (!node) {
        LogManager::LogError("[ChoiceHandler] HandleChoiceWithAdService: node为null", LogTag::StoryPlayer);
        return;
    }
    if (EnterIfDeadpoint(*node))
        return;
    if (!node->requireAd) {
        ApplyValueOverrides(*node);
        CleanupUIForChoice();
        HandleNormalChoice(node, targetNodeId);
        return;
    }
    // Has to be set before the dialog call: when no dialog can be made, the confirm callback runs
    // inside that call and may already end the flow, which a later assignment would undo.
    choiceFlowPending = true;
    SetChoicesInteractable(false);
    ShowChoiceAdConfirmationDialog(node, "", WhileAlive(this, [this, node, targetNodeId] {
                                       // The dialog goes away once answered. Without this reset a
                                       // tap during the ad would see a closed confirmation and end
                                       // the running flow.
                                       awaitingConfirmation = false;
                                       PlayChoiceAdThenContinue(node, targetNodeId);
                                   }));
}

void ChoiceHandler::PlayChoiceAdThenContinue(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId) {
    CleanupUIForChoice();
    AdIntegrationService* ads = adService.Get();
    if (!ads) {
        LogManager::LogError("[ChoiceHandler] AdIntegrationService 未找到", LogTag::StoryPlayer);
        LogManager::LogError("[ChoiceHandler] 无广告服务，按已观看广告继续", LogTag::StoryPlayer);
        EndChoiceFlow();
        ApplyValueOverrides(*node);
        HandleNormalChoice(node, targetNodeId);
        return;
    }
    // The callbacks hold their own copies of the node and target, because the references passed in
    // may be gone when the ad ends.
    ads->PlayChoiceAd(node, targetNodeId,
                      WhileAlive(this, [this, node, targetNodeId] { OnChoiceAdWatched(node, targetNodeId); }),
                      WhileAlive(this, [this] { OnChoiceAdFailed(); }));
}

// The old buttons and their ids are cleared before routing, since HandleNormalChoice may put up
// new buttons that a later clear would wipe out.
void ChoiceHandler::OnChoiceAdWatched(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId) {
    EndChoiceFlow();
    if (StoryPlayerView* screen = view.Get())
        screen->ClearChoices("ChoiceAdSuccess");
    ClearDisplayedChoiceNodes();
    ChoiceRouteTrace::Write(fmt::format("广告选项观看完成: {} -> {}", node->nodeId, targetNodeId));
    SetChoicesInteractable(true);
    // The choice's bounds come with the watched ad, not with the confirmation: a failed ad leaves them unset.
    ApplyValueOverrides(*node);
    HandleNormalChoice(node, targetNodeId);
}

// The choice is not routed and its effects are not applied; the current node plays again, so the
// player can choose anew.
void ChoiceHandler::OnChoiceAdFailed() {
    LogManager::LogWarning("【StoryPlayer】广告失败，重播当前节点", LogTag::General);
    EndChoiceFlow();
    SetChoicesInteractable(true);
    if (StoryPlayer* player = storyPlayer.Get(); player && !player->currentNodeId.empty())
        player->PlayNode(player->currentNodeId, false);
}

void ChoiceHandler::CleanupUIForChoice() {
    if (StoryPlayerView* screen = view.Get())
        screen->HideDialogPopup();
    if (storyPlayer && storyPlayer->dialogHandler)
        storyPlayer->dialogHandler->ResetDialogState();
}

void ChoiceHandler::ShowChoiceAdConfirmationDialog(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId,
                                                   std::function<void()> onConfirm) {
    static_cast<void>(targetNodeId);
    UIManager* ui = UIManager::Instance();
    CommonDialog* dialog = ui ? ui->ShowDialog() : FindObjectOfType<CommonDialog>(true);
    if (!dialog) {
        LogManager::LogWarning("【选项广告】未能创建确认弹窗，直接进入广告流程", LogTag::StoryPlayer);
        awaitingConfirmation = false;
        onConfirm();
        return;
    }
    // An empty or blank message is replaced by one built from the choice text, and an empty choice
    // text by a general phrase.
    std::string message = node->requireAdDialog;
    if (Trim(message).empty()) {
        const std::string choiceText = node->choiceText.empty() ? "该选项" : node->choiceText;
        message = "选择「" + choiceText + "」需要先观看广告。\n是否立即播放广告？";
    }
    // Both fields belong together: the handle tells which dialog to watch, the flag whether its
    // state still matters.
    pendingConfirmation = dialog;
    awaitingConfirmation = true;
    auto cancel = WhileAlive(this, [this] {
        SetChoicesInteractable(true);
        EndChoiceFlow();
    });
    // A dialog the scene's dialogs made is this question's own; the scene's shared one stays for the next.
    if (ui)
        dialog->ShowOnce(std::move(onConfirm), std::move(cancel), message, "观看广告确认", true);
    else
        dialog->Show(std::move(onConfirm), std::move(cancel), message, "观看广告确认", true);
}

// A destroyed dialog and an inactive one both count as closed, but only while an answer is
// awaited.
bool ChoiceHandler::AwaitedConfirmationClosed() const {
    if (!awaitingConfirmation)
        return false;
    const CommonDialog* dialog = pendingConfirmation.Get();
    return !dialog || !dialog->Object().ActiveInHierarchy();
}

void ChoiceHandler::SetChoicesInteractable(bool interactable) {
    if (StoryPlayerView* screen = view.Get())
        screen->SetChoiceInteractable(interactable, true);
}

void ChoiceHandler::ApplyValueOverrides(const ChoiceNode& node) {
    if (VariableEffectHandler* variableEffects = storyPlayer ? storyPlayer->variableEffectHandler.Get() : nullptr)
        variableEffects->ApplyNodeValueOverrides(&node);
}

}  // namespace Reelplot
