/*
 * Carries out jumps in two separate steps: ProcessJumpLogic turns a node id into its jump target
 * through the jump manager, and JumpToNode leaves the current node and enters the id it is given.
 * Leaving comes first, so that neither options, dialogue nor an end kept back from the old node
 * can act on the new one. The target is entered at once, or after a short delay when the jump is a
 * reset.
 */
#include "player/handlers/jump_handler.h"

#include "engine/media/video_player.h"
#include "foundation/log_manager.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/jump_manager.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_speed_controller.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

void JumpHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                             Handle<StoryPlayer> player, Handle<JumpManager> manager,
                             Handle<VariableEffectHandler> variableEffect) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    jumpManager = std::move(manager);
    variableEffectHandler = std::move(variableEffect);
}

// Each failure returns the id unchanged, be it an empty id, no story or no jump manager, so the
// result can be used as the node to play without a separate error check.
std::string JumpHandler::ProcessJumpLogic(const std::string& nodeId) {
    if (nodeId.empty())
        return nodeId;
    std::shared_ptr<StoryData> story = storyPlayer && storyPlayer->storyData ? storyPlayer->storyData : storyData;
    if (!story || !jumpManager) {
        LogManager::Error(LogTag::StoryPlayer, "[JumpHandler] 无法处理跳转 {}: {}", nodeId,
                          !jumpManager ? "JumpManager为空" : "storyData为空");
        return nodeId;
    }
    // Handed over before each lookup, so that the manager searches the document the player holds
    // now.
    jumpManager->SetStoryData(story);
    std::string target = jumpManager->ProcessJump(nodeId);
    if (target == nodeId)
        LogManager::Warning(LogTag::StoryPlayer, "[JumpHandler] 未找到跳转点，按原节点处理: {}", nodeId);
    return target;
}

void JumpHandler::JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset) {
    if (VariableEffectHandler* variableEffects = variableEffectHandler.Get())
        variableEffects->StopVariableRateEffects("JumpHandler-JumpToNode");
    if (StoryPlayerView* screen = view.Get()) {
        screen->ClearChoices();
        screen->ClearCardOptions();
        if (screen->currentDialogPopup)
            screen->currentDialogPopup->ForceClose();
    }
    // Tested after the cleanup above, so an empty id still stops the rate effects, clears the
    // options and closes the box, but enters no node.
    if (nodeId.empty()) {
        LogManager::LogWarning("[JumpHandler] JumpToNode: 节点ID为空", LogTag::StoryPlayer);
        return;
    }
    // The node left behind may still hold an end kept for the resume; acted on after the jump, it would play that
    // node's successor over the jump's target.
    if (storyPlayer && storyPlayer->videoPlaybackHandler)
        storyPlayer->videoPlaybackHandler->DiscardPendingEnd();
    // Closing the box hands its pending node on a frame later, and a dialogue's end may be on its way already.
    if (storyPlayer && storyPlayer->dialogHandler)
        storyPlayer->dialogHandler->DiscardPendingEnd();
    // A reset clears the video state now and enters the target later, so this method returns
    // before the target has been processed.
    if (isReset) {
        if (storyPlayer)
            storyPlayer->ClearVideoState();
        StartRoutine(DelayedJumpToNode(nodeId, applyEffects));
    } else if (storyPlayer) {
        storyPlayer->ProcessNode(nodeId, applyEffects, "JumpToNode");
    } else {
        LogManager::LogError("[JumpHandler] storyPlayer为空，无法跳转到节点: " + nodeId, LogTag::StoryPlayer);
    }
    StoryPlayerView* screen = view.Get();
    VideoPlayer* clipPlayer = screen ? screen->GetVideoPlayer() : nullptr;
    // Puts the speed held by the speed controller back on the clip player. On a reset this happens
    // before the target is entered, otherwise after.
    if (storyPlayer && clipPlayer && storyPlayer->videoSpeedController)
        clipPlayer->SetPlaybackSpeed(storyPlayer->videoSpeedController->GetCurrentSpeed());
}

// Takes the id by value, since the caller's string may be gone by the time the wait of one frame
// and 0.2 seconds is over.
Routine JumpHandler::DelayedJumpToNode(std::string nodeId, bool applyEffects) {
    co_await NextFrame();
    co_await WaitSeconds(0.2f);
    if (storyPlayer)
        storyPlayer->ProcessNode(nodeId, applyEffects, "DelayedJumpToNode");
}

// Without a jump manager no node counts as jumped to.
bool JumpHandler::IsJumpedToNode(const std::string& nodeId) const {
    return jumpManager && jumpManager->IsJumpedToNode(nodeId);
}

void JumpHandler::ClearJumpedToNode(const std::string& nodeId) {
    if (jumpManager)
        jumpManager->ClearJumpedToNode(nodeId);
}

}  // namespace Reelplot
