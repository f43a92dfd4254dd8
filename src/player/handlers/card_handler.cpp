/*
 * Carries a tapped card from the screen's event to the next node. OnCardSelected drops locked
 * cards and hands dead-point cards to the player; the others reach HandleCardWithAdService, which
 * settles the card at once or waits for a confirmation and an ad. Both ways meet in
 * HandleNormalCard, which applies effects and hooks before it routes the target, either as a
 * checkpoint request or through PlayTarget. PlayNextNode is a second entry that looks the card up
 * itself. Dialogs and ads answer later, so the callbacks fetch the view and the player again
 * instead of keeping raw pointers.
 */
#include "player/handlers/card_handler.h"

#include "ads/ad_integration_service.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/achievement_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/handlers/system_activation_handler.h"
#include "player/handlers/ui_panel_open_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// Kinds that node playback plays by itself; every other target goes through node processing, which knows cards,
/// effects, jumps into other chapters and lock-cracking games.
bool IsPlayableDirectly(const std::shared_ptr<StoryData>& story, const std::string& nodeId) {
    // A null story gives false, so PlayTarget then leaves the node to the player's ProcessNode.
    return story && (story->FindNode<VideoNode>(nodeId) || story->FindNode<ChoiceNode>(nodeId) ||
                     story->FindNode<BGMNode>(nodeId));
}

}  // namespace

void CardHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                             Handle<StoryPlayer> player, Handle<AdIntegrationService> ads,
                             Handle<VariableEffectHandler> variableEffects, Handle<NodePlaybackHandler> nodePlayback) {
    // Both arguments are moved into the base, so treat `data` and `newView` as spent after this
    // call.
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    variableEffectHandler = std::move(variableEffects);
    nodePlaybackHandler = std::move(nodePlayback);
}

void CardHandler::SubscribeEvents() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnCardSelected.Add(this, &CardHandler::OnCardSelected);
        // Remembers which view holds the subscription: `view` may be replaced later, and the
        // removal must reach the old one.
        subscribedView = view;
    }
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &CardHandler::OnVideoNodePlayed);
}

void CardHandler::UnsubscribeEvents() {
    if (StoryPlayerView* screen = subscribedView.Get())
        screen->OnCardSelected.Remove(this, &CardHandler::OnCardSelected);
    // Once cleared, a repeated call no longer touches the view.
    subscribedView = nullptr;
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CardHandler::OnVideoNodePlayed);
}

void CardHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    static_cast<void>(node);
}

// The player's story wins over the one given at Initialize, so lookups follow the player when it
// holds a different one. The result is null when neither is set.
std::shared_ptr<StoryData> CardHandler::CurrentStoryData() const {
    return storyPlayer && storyPlayer->storyData ? storyPlayer->storyData : storyData;
}

void CardHandler::ShowCardNodes(const std::vector<NodeRef<CardNode>>& cardNodes) {
    if (!cardNodes.empty())
        if (StoryPlayerView* screen = view.Get())
            screen->ShowMultipleCardNodes(cardNodes);
}

void CardHandler::OnCardSelected(NodeRef<CardNode> node, std::string targetNodeId) {
    if (!node)
        return;
    // A card shown as locked is not taken, whatever made its button tappable.
    if (StoryPlayerView* screen = view.Get(); screen && screen->IsCardShownUnavailable(node->nodeId))
        return;
    // The death replaces the card's whole outcome: no ad, no overrides or effects are applied
    // here, and the target id is ignored.
    if (node->isDeadpoint) {
        if (StoryPlayer* player = storyPlayer.Get()) {
            // HandleDeadpoint takes no argument, so the dead-point card must be made the current
            // node first.
            player->currentNodeId = node->nodeId;
            player->HandleDeadpoint();
        }
        // Returns even when the player is gone, so a dead-point card never slips into the ad or
        // normal path.
        return;
    }
    HandleCardWithAdService(node, targetNodeId);
}

void CardHandler::HandleCardWithAdService(const NodeRef<CardNode>& node, const std::string& targetNodeId) {
    if (!node)
        return;
    // Without an ad the card is settled within this call. The overrides go first, so they are in
    // place when HandleNormalCard applies the effects.
    if (!node->requireAd) {
        ApplyValueOverrides(*node);
        CleanupUIForCard();
        HandleNormalCard(node, targetNodeId);
        return;
    }
    // Blocks a second tap while the question is open. Cancelling, either ad callback or
    // HandleNormalCard makes the cards tappable again, so a new exit from this flow must do so
    // too.
    if (StoryPlayerView* screen = view.Get())
        screen->SetCardInteractable(false);
    // The lambda copies the node and the target id, because the references passed in may no longer
    // be valid when the dialog answers.
    ShowCardAdConfirmationDialog(
        node, targetNodeId, WhileAlive(this, [this, node, targetNodeId] { RunConfirmedSteps(node, targetNodeId); }));
}

// Needs a non-null node, which HandleCardWithAdService has checked before the dialog opened.
void CardHandler::RunConfirmedSteps(const NodeRef<CardNode>& node, const std::string& targetNodeId) {
    // The cards are cleared only after the confirmation, so a cancelled question still has them on
    // screen.
    CleanupUIForCard();
    AdIntegrationService* ads = adService.Get();
    // With no ad service the card is settled in the same order as after a watched ad: overrides
    // first, then the normal path.
    if (!ads) {
        LogManager::LogError("【StoryPlayer】AdIntegrationService 未找到，卡牌节点: " + node->nodeId,
                             LogTag::StoryPlayer);
        LogManager::LogError("【StoryPlayer】请确认 StoryPlayer 已设置广告服务引用", LogTag::StoryPlayer);
        ApplyValueOverrides(*node);
        HandleNormalCard(node, targetNodeId);
        return;
    }
    LogManager::Log("【StoryPlayer】请求卡牌广告: " + node->nodeId + " -> " + targetNodeId, LogTag::StoryPlayer);
    // Only the success callback applies the card's consequences. The cards were already cleared,
    // so the failure callback plays the current node again instead of returning to them.
    ads->PlayChoiceAd(node, targetNodeId,
                      WhileAlive(this,
                                 [this, node, targetNodeId] {
                                     if (StoryPlayerView* screen = view.Get())
                                         screen->SetCardInteractable(true);
                                     // The card's bounds come with the watched ad: a failed ad leaves them unset.
                                     ApplyValueOverrides(*node);
                                     HandleNormalCard(node, targetNodeId);
                                 }),
                      WhileAlive(this, [this] {
                          LogManager::LogWarning("【StoryPlayer】卡牌广告失败，重播当前节点", LogTag::General);
                          if (StoryPlayerView* screen = view.Get())
                              screen->SetCardInteractable(true);
                          // An empty current id means there is nothing to replay, and a failed ad
                          // then ends with the interactable state restored.
                          if (StoryPlayer* player = storyPlayer.Get(); player && !player->currentNodeId.empty())
                              player->PlayNode(player->currentNodeId, false);
                      }));
}

void CardHandler::ShowCardAdConfirmationDialog(const NodeRef<CardNode>& node, const std::string& targetNodeId,
                                               std::function<void()> onConfirm) {
    static_cast<void>(targetNodeId);
    UIManager* ui = UIManager::Instance();
    // Without a UI manager, a dialog already in the scene is looked up instead. The same `ui` test
    // decides below between ShowOnce and Show.
    CommonDialog* dialog = ui ? ui->ShowDialog() : FindObjectOfType<CommonDialog>(true);
    // With no dialog to ask through, the flow goes on as if confirmed. Returning without calling
    // onConfirm would leave the cards disabled.
    if (!dialog) {
        LogManager::LogWarning("【卡牌广告】未能创建确认弹窗，直接进入广告流程", LogTag::General);
        if (onConfirm)
            onConfirm();
        return;
    }
    // The node's own text is used unless it is blank after trimming. Otherwise the label is the
    // description, then the title, then a fixed word: an empty description and the title "Key"
    // give 选择「Key」需要先观看广告。
    std::string message = node->requireAdDialog;
    if (Engine::Trim(message).empty()) {
        const std::string label =
            !node->description.empty() ? node->description : (!node->title.empty() ? node->title : "该卡牌");
        message = "选择「" + label + "」需要先观看广告。\n是否立即播放广告？";
    }
    auto cancel = WhileAlive(this, [this] {
        // Each card gets back its own state: a locked card stays locked.
        if (StoryPlayerView* screen = view.Get())
            screen->SetCardInteractable(true);
    });
    // A dialog the scene's dialogs made is this question's own; the scene's shared one stays for the next.
    if (ui)
        dialog->ShowOnce(std::move(onConfirm), std::move(cancel), message, "观看广告确认", true);
    else
        dialog->Show(std::move(onConfirm), std::move(cancel), message, "观看广告确认", true);
}

// Clears choices as well as cards, and resets the dialogue state through the player, so without a
// player only the screen is cleaned.
void CardHandler::CleanupUIForCard() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->ClearChoices();
        screen->ClearCardOptions();
        screen->HideDialogPopup();
    }
    if (StoryPlayer* player = storyPlayer.Get())
        if (DialogHandler* dialog = player->dialogHandler.Get())
            dialog->ResetDialogState();
}

// Goes through the player's effect handler, so nothing is overridden when the player or its
// handler is missing.
void CardHandler::ApplyValueOverrides(const CardNode& node) {
    if (StoryPlayer* player = storyPlayer.Get())
        if (VariableEffectHandler* effects = player->variableEffectHandler.Get())
            effects->ApplyNodeValueOverrides(&node);
}

// A single effect is applied directly and two or more go as one batch. An empty list, or no
// variable manager, changes nothing.
void CardHandler::ApplyEffects(const CardNode& node) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables || node.effects.empty())
        return;
    if (node.effects.size() == 1)
        variables->ApplyEffect(node.effects.front());
    else
        variables->ApplyEffectsBatch(node.effects);
}

// The three handlers are independent: a missing one skips only its own hook, while a missing
// player skips all three.
void CardHandler::RunCardHooks(const NodeRef<CardNode>& node) {
    StoryPlayer* player = storyPlayer.Get();
    if (!player)
        return;
    if (AchievementHandler* achievements = player->achievementHandler.Get())
        achievements->TryUnlockAchievement(node);
    if (SystemActivationHandler* systems = player->systemActivationHandler.Get())
        systems->TryActivateDeactivateSystems(node);
    if (UIPanelOpenHandler* panels = player->uiPanelOpenHandler.Get())
        panels->TryOpenPanels(node);
}

// Needs a non-null node. Effects run before the hooks, so a hook that reads variables sees the
// card's changes.
void CardHandler::HandleNormalCard(const NodeRef<CardNode>& node, const std::string& targetNodeId) {
    ApplyEffects(*node);
    RunCardHooks(node);
    if (StoryPlayerView* screen = view.Get()) {
        screen->ClearCardOptions();
        screen->SetCardInteractable(true);
    }
    // Without a player there is nowhere to go, but the effects have been applied by now.
    if (!storyPlayer)
        return;
    if (RequestCheckpointTarget(targetNodeId, node))
        return;
    StopRateEffectsAndResume();
    // Checked only after the consequences: a card with no next node still applies its effects and
    // then stops here with an error.
    if (targetNodeId.empty()) {
        LogManager::LogError("【卡牌系统】下一节点ID为空", LogTag::StoryPlayer);
        return;
    }
    PlayTarget(targetNodeId);
}

// The card travels with the request because the checkpoint handler reads its reset flag to choose
// between restoring and saving. True means the caller must not play the target itself.
bool CardHandler::RequestCheckpointTarget(const std::string& targetNodeId, const NodeRef<CardNode>& card) {
    NodeRef<VideoNode> target = FindNodeRef<VideoNode>(CurrentStoryData(), targetNodeId);
    if (!target || !target->IsCheckpoint())
        return false;
    StoryPlayerEventBus::PublishCheckpointNodeRequested(target, card);
    return true;
}

// Resumes only a paused player, so a running story gets no extra ResumeStory call.
void CardHandler::StopRateEffectsAndResume() {
    if (VariableEffectHandler* effects = variableEffectHandler.Get())
        effects->StopVariableRateEffects("CardHandler-PlayNextNode");
    if (StoryPlayer* player = storyPlayer.Get(); player && player->isPaused)
        player->ResumeStory();
}

void CardHandler::PlayNextNode(const std::string& nextNodeId, const std::string& lastCardNode) {
    StopRateEffectsAndResume();
    if (nextNodeId.empty()) {
        LogManager::LogError("【卡牌系统】下一节点ID为空", LogTag::StoryPlayer);
        return;
    }
    NodeRef<CardNode> card;
    if (const std::shared_ptr<StoryData> story = CurrentStoryData()) {
        // The id is tried first. An empty or unknown id falls through to the search by target.
        if (!lastCardNode.empty())
            card = FindNodeRef<CardNode>(story, lastCardNode);
        // Takes the first card that leads to the target. With A leading to n1 and B to n2 and n3,
        // the target n3 finds B; if two cards share a target, the earlier one in `cardNodes` wins.
        if (!card)
            for (CardNode& candidate : story->cardNodes)
                if (std::ranges::find(candidate.nextNodeIds, nextNodeId) != candidate.nextNodeIds.end()) {
                    // The loop runs by reference, so this is the address of the story's own
                    // element and not of a copy.
                    card = NodeRef<CardNode>(story, &candidate);
                    break;
                }
    }
    // When no card is found, the consequences are skipped and the target is still played.
    if (card) {
        RunCardHooks(card);
        ApplyEffects(*card);
        if (!card->requireAd)
            if (StoryPlayerView* screen = view.Get()) {
                screen->ClearCardOptions();
                screen->SetCardInteractable(true);
            }
    }
    // `card` may be null here, in which case the checkpoint handler treats the arrival as an
    // ordinary one.
    if (RequestCheckpointTarget(nextNodeId, card))
        return;
    PlayTarget(nextNodeId);
}

// A directly playable node goes to the playback handler, or to the player when that handler is
// missing. Any other node needs the player, since only ProcessNode is used for it.
void CardHandler::PlayTarget(const std::string& nextNodeId) {
    const bool direct = IsPlayableDirectly(CurrentStoryData(), nextNodeId);
    if (direct && nodePlaybackHandler) {
        nodePlaybackHandler->PlayNode(nextNodeId, true);
        return;
    }
    if (StoryPlayer* player = storyPlayer.Get()) {
        if (direct)
            player->PlayNode(nextNodeId, true);
        else
            player->ProcessNode(nextNodeId, true, "CardHandler");
        return;
    }
    LogManager::LogError("【CardHandler】PlayNextNode: NodePlaybackHandler 和 StoryPlayer 都未初始化",
                         LogTag::StoryPlayer);
}

}  // namespace Reelplot
