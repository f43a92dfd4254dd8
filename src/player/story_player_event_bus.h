#pragma once

#include "engine/scene/event.h"
#include "story/story_data.h"

#include <string>

namespace Reelplot {

/// How the parts of the running story tell each other what happened without holding each other: a video node
/// starts, a node asks to have its end processed, routing asks to enter a checkpoint, and the milestones of
/// dialogues, choices, effects, checkpoints and image nodes. The events live for the whole run.
class StoryPlayerEventBus {
public:
    static Event<NodeRef<VideoNode>>& OnVideoNodePlayed();
    static Event<std::string>& OnNodeComplete();
    static Event<NodeRef<VideoNode>>& OnProcessNextNodeRequested();
    static Event<std::string>& OnDialogStarted();
    static Event<std::string>& OnDialogTypingComplete();
    static Event<std::string>& OnDialogClick();
    static Event<std::string>& OnDialogComplete();
    static Event<std::string>& OnDialogAllSegmentsComplete();
    static Event<NodeRef<ChoiceNode>>& OnChoiceNodeShown();
    static Event<std::string>& OnVariableEffectApplied();
    /// Heard by the death handler; nothing in the game raises it.
    static Event<std::string>& OnDeadpointTriggered();
    /// The checkpoint to enter, and the node that led there.
    static Event<NodeRef<VideoNode>, NodeRef<BaseNode>>& OnCheckpointNodeRequested();
    static Event<std::string>& OnCheckpointSaved();
    static Event<std::string>& OnCheckpointLoaded();
    static Event<NodeRef<VideoNode>>& OnImageNodePlayed();
    static Event<NodeRef<VideoNode>>& OnImageNodeComplete();

    static void PublishVideoNodePlayed(NodeRef<VideoNode> node) { OnVideoNodePlayed().Raise(std::move(node)); }
    static void PublishNodeComplete(const std::string& nodeId) { OnNodeComplete().Raise(nodeId); }
    static void PublishProcessNextNodeRequested(NodeRef<VideoNode> node) {
        OnProcessNextNodeRequested().Raise(std::move(node));
    }
    static void PublishDialogStarted(const std::string& nodeId) { OnDialogStarted().Raise(nodeId); }
    static void PublishDialogTypingComplete(const std::string& nodeId) { OnDialogTypingComplete().Raise(nodeId); }
    static void PublishDialogClick(const std::string& nodeId) { OnDialogClick().Raise(nodeId); }
    static void PublishDialogComplete(const std::string& nodeId) { OnDialogComplete().Raise(nodeId); }
    static void PublishDialogAllSegmentsComplete(const std::string& nodeId) {
        OnDialogAllSegmentsComplete().Raise(nodeId);
    }
    static void PublishChoiceNodeShown(NodeRef<ChoiceNode> node) { OnChoiceNodeShown().Raise(std::move(node)); }
    static void PublishVariableEffectApplied(const std::string& nodeId) { OnVariableEffectApplied().Raise(nodeId); }
    static void PublishCheckpointNodeRequested(NodeRef<VideoNode> checkpointNode, NodeRef<BaseNode> sourceNode) {
        OnCheckpointNodeRequested().Raise(std::move(checkpointNode), std::move(sourceNode));
    }
    static void PublishCheckpointSaved(const std::string& nodeId) { OnCheckpointSaved().Raise(nodeId); }
    static void PublishCheckpointLoaded(const std::string& nodeId) { OnCheckpointLoaded().Raise(nodeId); }
    static void PublishImageNodePlayed(NodeRef<VideoNode> node) { OnImageNodePlayed().Raise(std::move(node)); }
    static void PublishImageNodeComplete(NodeRef<VideoNode> node) { OnImageNodeComplete().Raise(std::move(node)); }
};

}  // namespace Reelplot
