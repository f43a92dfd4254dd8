/*
 * Plays out the course of a still picture: the event for a played node starts a coroutine that
 * counts frames, and its end completes the node and asks for the successor through the event bus.
 * A dialogue node also waits for its box, and its end may then be handed to the dialogue handler
 * instead. Running subtitles can hold the request back too. A completion that falls into a pause
 * is kept in completedDuringPause until OnStoryResumed picks it up. Since one routine handle, node
 * id and phase describe the running sequence, a new start stops the old one first.
 */
#include "player/handlers/image_node_handler.h"

#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/video/video_playback_handler.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"

#include <utility>

namespace Reelplot {

namespace {

/// The fixed length of the last phase, in frames.
constexpr int EndPhaseFrameCount = 5;
/// How many times, a frame apart, a dialogue node looks for its box before it completes anyway.
constexpr int DialogueUpChecks = 10;

}  // namespace

void ImageNodeHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                  Handle<StoryPlayer> player, Handle<DialogHandler> dialog,
                                  Handle<SubtitleController> subtitles, Handle<RandomTimeHandler> randomTime,
                                  Handle<VideoPlaybackHandler> videoPlayback) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    dialogHandler = std::move(dialog);
    subtitleController = std::move(subtitles);
    randomTimeHandler = std::move(randomTime);
    videoPlaybackHandler = std::move(videoPlayback);
}

void ImageNodeHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &ImageNodeHandler::OnVideoNodePlayed);
}

void ImageNodeHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &ImageNodeHandler::OnVideoNodePlayed);
}

void ImageNodeHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node)
        return;
    // A newly played node cancels a request kept from a pause. OnStoryResumed compares ids alone,
    // so the same picture played again would otherwise match and be left before its new sequence
    // ends.
    completedDuringPause = nullptr;
    if (node->GetActualDisplayType() != VideoNodeDisplayType::Image) {
        // A clip that starts while a picture's sequence runs replaces that node: completing the picture now would
        // stop the clip's timer and show the picture's early options over it.
        if (imagePhaseRoutine && node->nodeId != imagePhaseNodeId)
            StopImagePhaseFlow();
        return;
    }
    // Published before the next line moves the node away.
    StoryPlayerEventBus::PublishImageNodePlayed(node);
    StartImagePhaseFlow(std::move(node));
}

void ImageNodeHandler::StartImagePhaseFlow(NodeRef<VideoNode> node) {
    // Stopping comes first because it also clears the node id and the phase, which are set anew
    // for this run.
    StopImagePhaseFlow();
    if (!node)
        return;
    imagePhaseNodeId = node->nodeId;
    imagePhaseRoutine = StartRoutine(ImagePhaseRoutine(std::move(node)));
}

// Leaves completedDuringPause alone: a node that has already completed keeps its claim to a
// successor.
void ImageNodeHandler::StopImagePhaseFlow() {
    if (imagePhaseRoutine)
        StopRoutine(imagePhaseRoutine);
    imagePhaseRoutine = {};
    imagePhaseNodeId.clear();
    currentImagePhase = ImagePhase::Idle;
}

// With the default counts the waits are 1 + 4 + 5 = 10 frames, and a dialogue node adds those of
// AwaitDialogue. A start or mid count of zero or less skips its wait. The node is taken by value
// so that the coroutine keeps its own reference across the waits.
Routine ImageNodeHandler::ImagePhaseRoutine(NodeRef<VideoNode> node) {
    currentImagePhase = ImagePhase::Start;
    if (imagePhaseStartFrameCount > 0)
        co_await WaitFrames(imagePhaseStartFrameCount);
    currentImagePhase = ImagePhase::Mid;
    if (imagePhaseMidFrameCount > 0)
        co_await WaitFrames(imagePhaseMidFrameCount);
    currentImagePhase = ImagePhase::End;
    co_await WaitFrames(EndPhaseFrameCount);
    if (node->isDialogNode)
        co_await AwaitDialogue();

    // The sequence ends before the node completes: the successor it asks for may be another picture, whose own
    // sequence must not be taken for this one.
    imagePhaseRoutine = {};
    imagePhaseNodeId.clear();
    currentImagePhase = ImagePhase::Idle;
    OnImageNodeComplete(node);
    // Read afresh after the completion, which itself resets the processing state when it finds the
    // flag set.
    if (StoryPlayer* player = storyPlayer.Get(); player && player->isProcessingNode)
        StoryPlayerEventBus::PublishNodeComplete(node->nodeId);
}

// Looks the same id up in the story the player holds now, since the given reference may come from
// an earlier document. Without a story or a match the given node is returned, so a non-null
// argument gives a non-null result.
NodeRef<VideoNode> ImageNodeHandler::ResolveNode(const NodeRef<VideoNode>& node) const {
    const StoryPlayer* player = storyPlayer.Get();
    const std::shared_ptr<StoryData>& story = player ? player->storyData : storyData;
    NodeRef<VideoNode> resolved = story ? FindNodeRef<VideoNode>(story, node->nodeId) : nullptr;
    return resolved ? resolved : node;
}

// Both nodes must be non-null. A display type of -1 in the log means there was no view.
void ImageNodeHandler::LogCompletion(const VideoNode& node, const NodeRef<VideoNode>& resolved) const {
    const StoryPlayer* player = storyPlayer.Get();
    const StoryPlayerView* screen = view.Get();
    LogManager::Info(LogTag::StoryPlayer,
                     "{}图片节点完成: nodeId={}, resolvedId={}, resolvedDisplayType={}, nextCount={}, "
                     "currentNodeId={}, viewPlaying={}, viewDisplayType={}",
                     ProcessNextPlayingGuardLogPrefix, node.nodeId, resolved->nodeId,
                     static_cast<int>(resolved->GetActualDisplayType()), resolved->nextNodeIds.size(),
                     player ? player->currentNodeId : "", screen && screen->IsPlaying(),
                     screen ? static_cast<int>(screen->CurrentDisplayType()) : -1);
}

void ImageNodeHandler::OnImageNodeComplete(NodeRef<VideoNode> node) {
    if (!node)
        return;
    const NodeRef<VideoNode> resolved = ResolveNode(node);
    LogCompletion(*node, resolved);
    // The timer is stopped before the starting options come up further down.
    if (RandomTimeHandler* randomTime = randomTimeHandler.Get())
        randomTime->StopRandomTimeTimer();
    StoryPlayer* player = storyPlayer.Get();
    if (player && player->isProcessingNode)
        player->ResetProcessingNodeState();
    // The events carry the node as it was played, while options, dialogue and successor are taken
    // from the resolved one.
    StoryPlayerEventBus::PublishImageNodeComplete(node);
    StoryPlayerEventBus::PublishVariableEffectApplied(node->nodeId);
    if (VideoPlaybackHandler* playback = videoPlaybackHandler.Get())
        playback->CheckForStartingOptions(resolved);
    // For a dialogue whose box was not brought up during the sequence; the flag check keeps one
    // already showing from being opened twice.
    if (dialogHandler && resolved->isDialogNode && !dialogHandler->isShowingDialog)
        dialogHandler->ShowDialogPopup(nullptr);
    // Checked this late so that a pause holds back just the successor: events, options and
    // dialogue have already been dealt with.
    if (player && player->isPaused) {
        // The resume asks for the successor, as long as the story is still on this picture then.
        completedDuringPause = resolved;
        return;
    }
    RequestNextNode(resolved);
}

// The pause flag must be cleared before this is called. The kept node is taken out of the field
// first, so it is requested at most once, and it is dropped if the story has moved to another node
// or is still paused.
void ImageNodeHandler::OnStoryResumed() {
    NodeRef<VideoNode> node = std::exchange(completedDuringPause, nullptr);
    const StoryPlayer* player = storyPlayer.Get();
    if (!node || !player || player->isPaused || player->currentNodeId != node->nodeId)
        return;
    RequestNextNode(node);
}

Routine ImageNodeHandler::AwaitDialogue() {
    co_await WaitFrames(2);
    if (dialogHandler && !dialogHandler->isShowingDialog)
        dialogHandler->ShowDialogPopup(nullptr);
    // The box is looked for before each wait. One that is up at once costs just the 2 frames
    // above; one that never comes up costs 2 + 10 = 12, after which the picture completes
    // regardless.
    for (int check = 1; !IsDialogueUp(); ++check) {
        co_await NextFrame();
        if (check == DialogueUpChecks)
            co_return;  // It never came up: the extra frame is the one just waited.
    }
}

// A box whose segments are all complete does not count as up, so it is waited on like a missing
// one.
bool ImageNodeHandler::IsDialogueUp() const {
    const StoryPlayerView* screen = view.Get();
    return dialogHandler && dialogHandler->isShowingDialog && screen && screen->currentDialogPopup &&
           !screen->currentDialogPopup->isAllSegmentsComplete;
}

// True means the caller must not request the successor itself. A box still in the middle of its
// segments takes the node over. One with all segments complete does so just when it is in
// FinalComplete and click skipping is on, as a tap then moves the story on; with that setting off
// the result is false and the picture goes on by itself.
bool ImageNodeHandler::LeaveToDialogue(const NodeRef<VideoNode>& resolved) {
    const StoryPlayerView* screen = view.Get();
    if (!resolved->isDialogNode || !dialogHandler || !dialogHandler->isShowingDialog || !screen ||
        !screen->currentDialogPopup)
        return false;
    const DialogPopup& box = *screen->currentDialogPopup;
    const bool waitsForTap =
        box.currentState == DialogPopup::DialogState::FinalComplete && GameGlobalConfig::IsClickVideoSkip();
    if (box.isAllSegmentsComplete && !waitsForTap)
        return false;
    dialogHandler->SetPendingProcessNode(resolved);
    return true;
}

// The dialogue has first claim on the node's end. After that, a node without subtitle lines, or
// without a subtitle controller, counts as having finished them; lines still running hold the
// request back just when waitForSubtitles is set.
void ImageNodeHandler::RequestNextNode(const NodeRef<VideoNode>& resolved) {
    if (LeaveToDialogue(resolved))
        return;
    const SubtitleController* subtitles = subtitleController.Get();
    const bool subtitlesComplete = resolved->subtitles.subtitles.empty() || !subtitles || subtitles->IsComplete();
    // Lines still running continue the story themselves when they end, as no clip plays under a picture.
    if (subtitlesComplete || !resolved->waitForSubtitles)
        StoryPlayerEventBus::PublishProcessNextNodeRequested(resolved);
}

}  // namespace Reelplot
