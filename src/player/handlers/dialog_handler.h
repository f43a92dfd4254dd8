#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayer;
class SubtitleController;

/// Gives dialog nodes their dialogue: the node's text is typed in the dialogue box over its clip, the box's progress
/// goes out on the story event bus, and the node ends only once both its dialogue and its clip are done. A request to
/// end the node that comes while the dialogue still runs waits here as the pending node.
class DialogHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<SubtitleController> subtitles);

    /// A dialog node started: its dialogue comes up two frames later.
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// Opens the box for the node, or for the current node when null; nothing while a dialogue shows.
    void ShowDialogPopup(NodeRef<VideoNode> node);

    // The box's progress, through the callbacks handed to the screen and the screen's own event.
    void OnDialogTypingComplete();
    void OnDialogClick();
    void OnDialogAllSegmentsCompletePublic();
    /// The box was closed by force: a pending node goes on one frame later.
    void OnDialogComplete();

    /// The node whose end is to be processed once the dialogue completes.
    void SetPendingProcessNode(NodeRef<VideoNode> node);
    bool IsShowingDialog() const { return isShowingDialog; }
    bool IsDialogNodePlaying() const { return isDialogNodePlaying; }
    /// No pending node, and no dialogue showing or playing. The box itself is left alone.
    void ResetDialogState();
    /// Removes the confirmation dialogs on screen and the choices, and resets the state.
    void CloseAllDialogs();
    /// The story left the node by a jump: its pending end and the end requests still on their way are dropped.
    void DiscardPendingEnd();

    Handle<StoryPlayer> storyPlayer;
    Handle<SubtitleController> subtitleController;
    bool isShowingDialog = false;
    bool isDialogNodePlaying = false;
    bool isProcessNextNodePending = false;
    NodeRef<VideoNode> pendingProcessNode;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    Routine DelayedShowDialogAfterVideoStart();
    Routine DelayedProcessNextNode(NodeRef<VideoNode> node, int frames);
    void RequestProcessNextNode(NodeRef<VideoNode> node, int frames);

    std::shared_ptr<StoryData> CurrentStoryData() const;
    std::string ActualCurrentNodeId() const;
    NodeRef<VideoNode> FindVideoNode(const std::string& nodeId) const;
};

}  // namespace Reelplot
