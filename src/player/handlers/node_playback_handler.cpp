/*
 * Plays a story node by id in one fixed sequence. PlayNode raises the player's notices, resolves a
 * jump, makes the id current and looks the node up; then it settles how the old clip gives way,
 * cleans the screen, saves a checkpoint, applies effects and starts the node. The helpers share
 * the handler handles and compare the new id with the previous one. Memory replays take the same
 * path but leave the chapter's resume point and checkpoints unwritten. A missing handler skips its
 * own step, and the rest still runs.
 */
#include "player/handlers/node_playback_handler.h"

#include "ads/ad_integration_service.h"
#include "foundation/choice_route_trace.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "player/handlers/achievement_handler.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/system_activation_handler.h"
#include "player/handlers/ui_panel_open_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "story/resident_variable_manager.h"
#include "story/variable_manager.h"

#include <fmt/format.h>

#include <array>

namespace Reelplot {

namespace {

/// The node that one id names among the kinds a node can be played as.
struct PlayableNode {
    NodeRef<VideoNode> video;
    NodeRef<ChoiceNode> choice;
    NodeRef<BGMNode> bgm;

    // Falls through to `bgm`, which is null when no lookup succeeded, so a null result means that
    // the id names no playable node.
    NodeRef<BaseNode> Base() const {
        if (video)
            return video;
        if (choice)
            return choice;
        return bgm;
    }
};

// Tries video, then choice, then background music, and looks no further after a hit. At most one
// field is therefore set, which the branches in PlayNode rely on.
PlayableNode FindPlayableNode(const std::shared_ptr<StoryData>& story, const std::string& id) {
    PlayableNode found;
    found.video = FindNodeRef<VideoNode>(story, id);
    if (!found.video)
        found.choice = FindNodeRef<ChoiceNode>(story, id);
    if (!found.video && !found.choice)
        found.bgm = FindNodeRef<BGMNode>(story, id);
    return found;
}

std::string_view OperationName(VariableEffectOperation operation) {
    // Indexed by the enumerator's numeric value, so the names must keep the order of the
    // enumeration. Value 2 gives "Subtract"; 5 or more gives "?".
    static constexpr std::array<std::string_view, 5> names = {"Set", "Add", "Subtract", "Multiply", "Divide"};
    const auto index = static_cast<std::size_t>(operation);
    return index < names.size() ? names[index] : "?";
}

}  // namespace

void NodePlaybackHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                     Handle<StoryPlayer> player, Handle<JumpHandler> jump, Handle<DialogHandler> dialog,
                                     Handle<VideoPlaybackHandler> videoPlayback, Handle<BGMHandler> bgm,
                                     Handle<ChoiceHandler> choice, Handle<VariableEffectHandler> variableEffect,
                                     Handle<CheckpointHandler> checkpoint, Handle<AdIntegrationService> ads) {
    // The base can run before the handles below are set because SubscribeEvents is empty in this
    // class. If it ever attaches listeners through one of them, that handle has to be assigned
    // first.
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    jumpHandler = std::move(jump);
    dialogHandler = std::move(dialog);
    videoPlaybackHandler = std::move(videoPlayback);
    bgmHandler = std::move(bgm);
    choiceHandler = std::move(choice);
    variableEffectHandler = std::move(variableEffect);
    checkpointHandler = std::move(checkpoint);
    adService = std::move(ads);
}

void NodePlaybackHandler::PlayNode(const std::string& nodeId, bool applyEffects) {
    // Read before the notices and before MakeCurrent, which overwrites it. It is empty for the
    // first node played, and the later steps then see no node being replaced.
    const std::string previousId = storyPlayer ? storyPlayer->currentNodeId : std::string();
    RaiseNotices();

    // The jump is resolved before anything is recorded, so the current id, the resume point and
    // the comparisons below see the target and not the jump node. An empty result ends the call
    // with the current node unchanged.
    const std::string id = jumpHandler ? jumpHandler->ProcessJumpLogic(nodeId) : nodeId;
    if (id.empty()) {
        LogManager::LogWarning("【PlayNode】节点ID为空，无法播放", LogTag::StoryPlayer);
        return;
    }
    MakeCurrent(id);

    // The player's document comes first: a jump into another chapter replaces it, while the one
    // received at Initialize stays that of the old chapter.
    std::shared_ptr<StoryData> story = storyPlayer && storyPlayer->storyData ? storyPlayer->storyData : storyData;
    const PlayableNode node = FindPlayableNode(story, id);
    if (!node.Base()) {
        LogManager::LogError("[NodePlaybackHandler] ⚠ 未找到目标节点: " + id + "，将调用HandleNodeNotFound",
                             LogTag::StoryPlayer);
        HandleNodeNotFound(id, applyEffects, "PlayNode");
        return;
    }

    // A node was found, so `story` is not null from here on. This step asks whether the old clip
    // still runs, and therefore comes before the clean-up changes the screen.
    PrepareVideoSwitch(*story, previousId, id, node.video);
    CleanUpForNode(previousId, id, node.video, *story);
    UpdateResidentVariables(node.video);
    // A replay of the node already playing (after a failed ad) keeps the checkpoint saved when it first played:
    // saving again would store the node's own effects with it, and a restore would apply them twice.
    const bool replayWithoutEffects = id == previousId && !applyEffects;
    // The snapshot precedes the node's own effects. If a variable stands at 10 and the node adds
    // 5, the checkpoint holds 10; restoring it and playing the node with effects gives 15 again,
    // not 20.
    if (node.Base()->IsCheckpoint() && !replayWithoutEffects && !IsReplayingMemory())
        SaveCheckpoint(id);
    // A background-music node contributes an empty list here, which ApplyNodeEffects ignores.
    if (applyEffects)
        ApplyNodeEffects(node.video ? node.video->effects
                                    : (node.choice ? node.choice->effects : std::vector<VariableEffect>()));

    if (node.video) {
        PlayVideoNodeAfterItsAd(node.video);
    } else if (node.choice) {
        if (choiceHandler)
            choiceHandler->ShowChoiceNode(node.choice);
    } else if (bgmHandler) {
        bgmHandler->PlayBGMNode(node.bgm);
    }

    // These three follow the handover of the node and do not wait for its clip to end. They take
    // the base reference, so the three playable kinds share them.
    TryUnlockAchievement(node.Base());
    TryActivateDeactivateSystems(node.Base());
    TryOpenPanels(node.Base());
}

void NodePlaybackHandler::PlayVideoNodeAfterItsAd(const NodeRef<VideoNode>& video) {
    StoryPlayer* player = storyPlayer.Get();
    if (!player)
        return;
    AdIntegrationService* ads = adService.Get();
    // An ad needs the flag, a type and the service together; if one is missing, the clip starts
    // directly.
    if (!video->requireAd || video->adType.empty() || !ads) {
        player->PlayVideoNode(video);
        return;
    }
    // The service starts the node's ad and answers at once, so the clip does not wait for it.
    const auto play = [self = Handle<StoryPlayer>(player), video] {
        // The player is looked up when the callback runs, as it may have been destroyed by then.
        // The captured node reference gives the callback its node without another lookup.
        if (StoryPlayer* current = self.Get())
            current->PlayVideoNode(video);
    };
    // Both callback slots receive `play`, so the clip starts whichever of them the service calls.
    ads->PlayChoiceAd(video, video->nodeId, play, play);
}

void NodePlaybackHandler::TryUnlockAchievement(const NodeRef<BaseNode>& node) {
    if (storyPlayer && storyPlayer->achievementHandler)
        storyPlayer->achievementHandler->TryUnlockAchievement(node);
}

void NodePlaybackHandler::TryActivateDeactivateSystems(const NodeRef<BaseNode>& node) {
    if (storyPlayer && storyPlayer->systemActivationHandler)
        storyPlayer->systemActivationHandler->TryActivateDeactivateSystems(node);
}

void NodePlaybackHandler::TryOpenPanels(const NodeRef<BaseNode>& node) {
    if (storyPlayer && storyPlayer->uiPanelOpenHandler)
        storyPlayer->uiPanelOpenHandler->TryOpenPanels(node);
}

bool NodePlaybackHandler::IsReplayingMemory() {
    // A memory replay plays nodes of a chapter already passed: the chapter's resume point and checkpoints stay as the
    // player left them, or the next entry would resume inside the memory and restore its variables.
    const MemoryManager* memories = SingleInstance<MemoryManager>::Find();
    return memories && memories->IsPlayingMemory();
}

void NodePlaybackHandler::RaiseNotices() {
    if (!storyPlayer)
        return;
    // The listeners of this moment: the ad buttons and the sign-in system attach and detach as they come and go.
    storyPlayer->AdButtonEvent.Raise();
    // Checked again because a listener of the first notice may have destroyed the player.
    if (storyPlayer)
        storyPlayer->isPalyingNode.Raise();
}

void NodePlaybackHandler::MakeCurrent(const std::string& id) {
    if (storyPlayer)
        storyPlayer->currentNodeId = id;
    if (dialogHandler)
        dialogHandler->SetCurrentNodeId(id);
    // The video playback follows the node even without a story player: its end detection compares against it.
    if (videoPlaybackHandler)
        videoPlaybackHandler->SetCurrentNodeId(id);
    // The missing player ends the function only here, after the dialog and the video playback have
    // taken the id. What follows needs the player's own fields.
    if (!storyPlayer) {
        LogManager::LogError("[NodePlaybackHandler] storyPlayer为空，当前节点ID更新失败: " + id, LogTag::StoryPlayer);
        return;
    }
    storyPlayer->isProcessingNode = true;
    // The resume point is filed under the chapter id, so without one there is nowhere to record
    // it.
    if (!storyPlayer->currentChapterId.empty() && !IsReplayingMemory())
        if (CheckpointManager* checkpoints = CheckpointManager::Instance())
            checkpoints->SetCurrentNodeId(storyPlayer->currentChapterId, id);
}

void NodePlaybackHandler::PrepareVideoSwitch(const StoryData& story, const std::string& previousId,
                                             const std::string& id, const NodeRef<VideoNode>& video) {
    // The first node played and a replay of the same node do not count as new. Both leave here
    // with the fast switch off and without a forced stop.
    const bool isNewNode = !previousId.empty() && previousId != id;
    const VideoNode* previous = previousId.empty() ? nullptr : story.FindNode<VideoNode>(previousId);
    const bool previousLoops = previous && previous->loop;
    const bool previousIsImage = previous && previous->GetActualDisplayType() == VideoNodeDisplayType::Image;

    StoryPlayerView* screen = view.Get();
    const bool clipStillRuns = screen && screen->IsPlaying();
    // A fast switch needs a video on both sides, no still image before and no black screen after.
    // A looping predecessor rules it out only while its clip runs: from a looping clip still
    // playing to another video the result is false and the old clip is stopped, whereas from a
    // non-looping one it is true even in mid-play.
    const bool fastSwitch = isNewNode && previous && video && !previousIsImage && !video->isBlackScreen &&
                            (!previousLoops || !clipStillRuns);
    // Written on each call, false included, so that a request left pending by an earlier node does
    // not carry over to this one.
    if (videoPlaybackHandler)
        videoPlaybackHandler->SetPendingFastVideoSwitch(fastSwitch);
    if (!isNewNode)
        return;
    if (fastSwitch) {
        LogManager::Info(LogTag::StoryPlayer, "[NodePlaybackHandler] 快速切换视频: {} -> {}", previousId, id);
        return;
    }
    if (previousIsImage && video)
        LogManager::Info(LogTag::StoryPlayer, "[NodePlaybackHandler] 上一节点为静态图片: {}", previousId);
    // Covers the remaining changes of node, including those from a video to a choice or music
    // node, where no new clip would replace the old one.
    ForceStopCurrentVideoPlayer("PlayNode切换: " + previousId + " -> " + id, true);
}

void NodePlaybackHandler::CleanUpForNode(const std::string& previousId, const std::string& id,
                                         const NodeRef<VideoNode>& video, const StoryData& story) {
    // Choice and music nodes get the full clean-up; only a video can keep buttons for the choice
    // it leads to.
    if (!video) {
        CleanupUIForNewNode(false, false);
        return;
    }
    // The choice nodes this video leads to. For a black screen the set stays empty, since its
    // display is preserved as a whole anyway.
    std::set<std::string> targetChoiceIds;
    if (!video->isBlackScreen)
        for (const std::string& next : video->nextNodeIds)
            if (story.FindNode<ChoiceNode>(next))
                targetChoiceIds.insert(next);
    // One displayed choice node among the targets is enough to keep the whole displayed set. With
    // targets {c1, c2}, a displayed {c1, c7} gives true and stays complete; a displayed {c7} gives
    // false and is cleared.
    bool selective = false;
    std::size_t displayedCount = 0;
    if (!targetChoiceIds.empty() && choiceHandler) {
        const std::set<std::string>& displayed = choiceHandler->DisplayedChoiceNodes();
        displayedCount = displayed.size();
        for (const std::string& shown : displayed)
            selective = selective || targetChoiceIds.contains(shown);
        ChoiceRouteTrace::Write(fmt::format("PlayNode清理: {} -> {}, selective={}, displayed={}, targets={}",
                                            previousId, id, selective, displayedCount, targetChoiceIds.size()));
    }
    // For a black-screen node the first argument makes the clean-up return at once, so the dialog
    // state is not reset either.
    CleanupUIForNewNode(video->isBlackScreen, selective);
}

void NodePlaybackHandler::CleanupUIForNewNode(bool preserveDisplay, bool useSelectiveChoiceCleanup) {
    if (preserveDisplay)
        return;
    if (StoryPlayerView* screen = view.Get()) {
        // Card options are cleared in a selective clean-up too, because the match that made it
        // selective concerned choice nodes alone.
        screen->ClearCardOptions();
        if (!useSelectiveChoiceCleanup)
            screen->ClearChoices();
        screen->HideDialogPopup();
        screen->HideImage();
        screen->SetVideoDisplayToBlack();
    }
    // The buttons and the set that records them are cleared or kept together. CleanUpForNode
    // decides from this set, so a stale entry would make it keep buttons that are no longer there.
    if (!useSelectiveChoiceCleanup && choiceHandler)
        choiceHandler->ClearDisplayedChoiceNodes();
    if (dialogHandler)
        dialogHandler->ResetDialogState();
}

void NodePlaybackHandler::UpdateResidentVariables(const NodeRef<VideoNode>& video) {
    StoryPlayerView* screen = view.Get();
    // With the display switched off, the node's show and hide lists are not processed at all, so
    // they leave the resident variables' activation as it was.
    if (!GameGlobalConfig::DisplayReVariable()) {
        if (screen)
            screen->HideResidentVariables();
        return;
    }
    if (video && (!video->residentVariableShow.empty() || !video->residentVariableHide.empty()))
        if (ResidentVariableManager* residents = ResidentVariableManager::Instance()) {
            if (!video->residentVariableShow.empty())
                residents->ActivateVariables(video->residentVariableShow);
            // Deactivation comes second, so for a variable named in both lists the hide request is
            // the last one made.
            if (!video->residentVariableHide.empty())
                residents->DeactivateVariables(video->residentVariableHide);
        }
    // Requested for nodes without such lists as well, so variables activated by an earlier node
    // are shown again after the change of node.
    if (screen)
        screen->RequestShowResidentVariablesNextFrame();
}

void NodePlaybackHandler::SaveCheckpoint(const std::string& id) {
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    if (!checkpoints)
        return;
    VariableManager* variables = VariableManager::Instance();
    // Without a variable manager the checkpoint is still saved, with an empty set of values.
    const VariableManager::Values state = variables ? variables->GetAllVariables() : VariableManager::Values();
    checkpoints->SaveCheckpoint(id, &state);
}

void NodePlaybackHandler::ApplyNodeEffects(const std::vector<VariableEffect>& effects) {
    VariableManager* variables = VariableManager::Instance();
    // The empty check also covers `effects.front()` below, which needs at least one element.
    if (effects.empty() || !variables)
        return;
    LogManager::Log(
        [&] {
            std::string listed;
            for (const VariableEffect& effect : effects) {
                // This filter shapes the trace text only; the effects it leaves out are applied
                // below all the same.
                if (!ShouldLogSingleEffectTrace(effect))
                    continue;
                if (!listed.empty())
                    listed += "; ";
                // For an expression effect the trace shows the formula's text, not the number it
                // evaluates to.
                listed += fmt::format("{} {} {}", effect.variableName, OperationName(effect.operation),
                                      effect.useExpression ? effect.expression : effect.value);
            }
            return "[NodePlaybackHandler] 应用节点效果: " + listed;
        },
        LogTag::StoryPlayer);
    if (effects.size() > 1)
        variables->ApplyEffectsBatch(effects);
    else
        variables->ApplyEffect(effects.front());
}

bool NodePlaybackHandler::HandleNodeNotFound(const std::string& nodeId, bool applyEffects, const std::string& context) {
    if (!storyPlayer) {
        LogManager::LogError("【" + context + "】StoryPlayer未初始化，无法处理节点找不到的情况", LogTag::StoryPlayer);
        return false;
    }
    return storyPlayer->HandleNodeNotFound(nodeId, applyEffects, context);
}

void NodePlaybackHandler::ForceStopCurrentVideoPlayer(const std::string& reason, bool forceStop) {
    if (storyPlayer)
        storyPlayer->ForceStopCurrentVideoPlayer(reason, forceStop);
}

std::string NodePlaybackHandler::GetLastCheckpointBeforeCurrent() const {
    return storyPlayer ? storyPlayer->GetLastCheckpointBeforeCurrent() : std::string();
}

bool NodePlaybackHandler::ShouldLogSingleEffectTrace(const VariableEffect& effect) {
    // Without a name there is no definition to look up, so such an effect is listed straight away.
    if (effect.variableName.empty())
        return true;
    VariableManager* variables = VariableManager::Instance();
    const VariableManager::Definition definition =
        variables ? variables->FindVariableData(effect.variableName) : VariableManager::Definition();
    // The layer registered for the variable takes precedence over the one written in the effect,
    // which counts only when no definition is found.
    const VariablePersistenceType layer = definition ? definition->persistenceType : effect.persistenceType;
    return layer == VariablePersistenceType::ChapterConstant;
}

}  // namespace Reelplot
