#pragma once

#include "player/handlers/base_node_handler.h"

#include <string>

namespace Reelplot {

class StoryPlayer;

/// Enters checkpoint nodes: saves a checkpoint with the current variables and plays the node, or, coming from a
/// dead point to a checkpoint reached before, restores it. Each frame the Tab key opens and closes the checkpoint
/// view.
class CheckpointHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    const std::string& chapterId);
    void SetCurrentChapterId(const std::string& chapterId) { currentChapterId = chapterId; }

    void OnCheckpointNodeRequested(NodeRef<VideoNode> checkpointNode, NodeRef<BaseNode> sourceNode);
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void ProcessCheckpointNode(const NodeRef<VideoNode>& checkpointNode, const NodeRef<BaseNode>& sourceNode);
    /// Called by the story player once per frame, before the input is read.
    void UpdateCheckpointView();

    Handle<StoryPlayer> storyPlayer;
    /// The chapter whose checkpoints are saved and loaded.
    std::string currentChapterId;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
};

}  // namespace Reelplot
