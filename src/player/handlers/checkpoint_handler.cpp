/*
 * Turns a checkpoint request from the event bus into a restore or a save followed by playback, and
 * lets Tab open and close the checkpoint view. The request brings the checkpoint and the node it
 * was reached from; that node's reset flag and the visited record decide between the two. Saving
 * and restoring both need a chapter id and a checkpoint manager, and without either the clip is
 * simply played.
 */
#include "player/handlers/checkpoint_handler.h"

#include "engine/input/input.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "progress/checkpoint_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {

void CheckpointHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                   Handle<StoryPlayer> player, const std::string& chapterId) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    currentChapterId = chapterId;
}

void CheckpointHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnCheckpointNodeRequested().Add(this, &CheckpointHandler::OnCheckpointNodeRequested);
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &CheckpointHandler::OnVideoNodePlayed);
}

void CheckpointHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnCheckpointNodeRequested().Remove(this, &CheckpointHandler::OnCheckpointNodeRequested);
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CheckpointHandler::OnVideoNodePlayed);
}

void CheckpointHandler::OnCheckpointNodeRequested(NodeRef<VideoNode> checkpointNode, NodeRef<BaseNode> sourceNode) {
    ProcessCheckpointNode(checkpointNode, sourceNode);
}

void CheckpointHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (node && node->IsCheckpoint())
        LogManager::Info(LogTag::StoryPlayer, "[CheckpointHandler] 播放检查点节点: {}", node->nodeId);
}

void CheckpointHandler::ProcessCheckpointNode(const NodeRef<VideoNode>& checkpointNode,
                                              const NodeRef<BaseNode>& sourceNode) {
    if (!checkpointNode || !checkpointNode->IsCheckpoint()) {
        LogManager::LogWarning("ProcessCheckpointNode: 节点不是检查点节点", LogTag::StoryPlayer);
        return;
    }
    const std::string checkpointId = checkpointNode->nodeId;
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    // The source may be null, which counts as an ordinary arrival.
    const bool returningFromDeath = sourceNode && sourceNode->isResetToCP;
    // A restore needs every condition. A reset card leading to a visited cp2 loads it; if cp2 was
    // not visited in this chapter, it is saved and played like a first arrival.
    if (!currentChapterId.empty() && returningFromDeath && checkpoints &&
        checkpoints->IsNodeVisited(currentChapterId, checkpointId)) {
        // Loading jumps the story to the checkpoint itself, with the variables stored there.
        checkpoints->LoadCheckpoint(checkpointId);
        StoryPlayerEventBus::PublishCheckpointLoaded(checkpointId);
        return;
    }
    if (!currentChapterId.empty() && checkpoints) {
        VariableManager* variables = VariableManager::Instance();
        // With no variable manager an empty set is saved.
        const VariableManager::Values state = variables ? variables->GetAllVariables() : VariableManager::Values();
        // Saved before PlayNode, so the stored variables are those on arrival, before the clip can
        // change them.
        checkpoints->SaveCheckpoint(checkpointId, &state);
        StoryPlayerEventBus::PublishCheckpointSaved(checkpointId);
    }
    if (storyPlayer)
        storyPlayer->PlayNode(checkpointId, true);
}

void CheckpointHandler::UpdateCheckpointView() {
    StoryPlayerView* screen = view.Get();
    // An open checkpoint view explains the pause, so the check below must let Tab through to close
    // it.
    const bool checkpointViewOpen = screen && screen->IsCheckpointViewActive();
    if (storyPlayer && storyPlayer->isPaused && screen && !checkpointViewOpen)
        return;  // Paused by another panel: Tab is not ours to take.
    // Past this line `screen` is known to be set, so both branches use it unchecked.
    if (!Input::GetKeyDown(Key::Tab) || !screen || !storyData)
        return;
    if (checkpointViewOpen) {
        if (storyPlayer)
            storyPlayer->ResumeStory();
        screen->HideCheckpointView();
        return;
    }
    if (storyPlayer)
        storyPlayer->PauseStory();
    // The clip is paused separately if it is still playing after the story's pause.
    if (screen->IsPlaying())
        screen->PauseVideo();
    screen->ShowCheckpointView();
}

}  // namespace Reelplot
