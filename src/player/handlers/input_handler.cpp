/*
 * Routes each tap to a UI control, the double-tap skip or the dialogue box. CheckInput filters out
 * taps on controls, and HandleScreenTap then picks between the other two, with a visible box going
 * first. A tap on a finished dialogue ends the current node through the story player, a frame
 * later unless the clip loops. The double-tap counter and its two time stamps carry over from tap
 * to tap and use the engine's running time in seconds.
 */
#include "player/handlers/input_handler.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"

#include <utility>

namespace Reelplot {

void InputHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                              Handle<StoryPlayer> player, Handle<Engine::VideoPlayer> clipPlayer) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    videoPlayer = std::move(clipPlayer);
    // Falls back to the view's own player when none was passed. The member is tested, as newView
    // was moved from above.
    if (!videoPlayer && view)
        videoPlayer = view->GetVideoPlayer();
}

void InputHandler::CheckInput() {
    // Taps are taken as the pointer goes down, as a finger's first touch is.
    const bool tapped =
        Input::GetPointerDown(0) || (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    if (!tapped)
        return;
    if (IsPointerOverUIButton()) {
        LogManager::Log(std::string(AI_TRACE_PREFIX) + " 点击位于UI控件上，交由控件处理", LogTag::StoryPlayer);
        return;
    }
    HandleScreenTap();
}

// Looks at every hit under the pointer, so a control covered by another graphic still claims the
// tap. The components are sought on the hit object itself, not on its parents. Without an enabled
// event system no tap counts as being on a control.
bool InputHandler::IsPointerOverUIButton() const {
    if (!EventSystem::IsEnabled())
        return false;
    const Vector2 position = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::PointerPosition();
    for (const RaycastResult& hit : UiRaycast::RaycastAll(position)) {
        const GameObject* object = hit.object.Get();
        if (object &&
            (object->GetComponent<Button>() || object->GetComponent<Toggle>() || object->GetComponent<Slider>()))
            return true;
    }
    return false;
}

// With the stamps at zero, the next tap later than half a second into the running time counts as a
// first tap.
void InputHandler::ResetDoubleClickState() {
    doubleClickCount = 0;
    lastDoubleClickTime = 0;
    lastDoubleClickSuccessTime = 0;
}

// The player's document and node id go before the handler's own, so that the lookup follows the
// story as it advances.
NodeRef<VideoNode> InputHandler::CurrentVideoNode() const {
    const StoryPlayer* player = storyPlayer.Get();
    const std::shared_ptr<StoryData>& story = player && player->storyData ? player->storyData : storyData;
    return FindNodeRef<VideoNode>(story, player ? player->currentNodeId : currentNodeId);
}

void InputHandler::HandleScreenTap() {
    const StoryPlayer* player = storyPlayer.Get();
    if (!player || player->isPaused || player->isProcessingNode) {
        LogManager::Log(std::string(AI_TRACE_PREFIX) + " 点击被忽略：故事未就绪、已暂停或正在处理节点",
                        LogTag::StoryPlayer);
        return;
    }
    const float tapTime = Time().time;
    StoryPlayerView* screen = view.Get();
    const bool boxVisible = screen && screen->currentDialogPopup && screen->currentDialogPopup->IsVisibleForClick();
    // The double-tap path needs a prepared clip, the two-click setting and no visible box.
    // Otherwise, as on a picture, the tap goes on to the dialogue, where it does nothing if no box
    // is visible.
    if (screen && !boxVisible && screen->IsPrepared() && GameGlobalConfig::IsTwoClickSkipVideo()) {
        const NodeRef<VideoNode> node = CurrentVideoNode();
        if (node && node->GetActualDisplayType() == VideoNodeDisplayType::Video) {
            HandleDoubleTap(tapTime);
            return;
        }
    }
    HandleDialogueTap();
}

// Taps at 10.0 and 10.3 s: the first sets the count to 1, the second comes within 0.5 s, raises it
// to 2 and skips. A tap at 10.5 falls into the 0.3 s cooldown and is ignored. The view must be
// alive, which HandleScreenTap has checked.
void InputHandler::HandleDoubleTap(float tapTime) {
    if (tapTime - lastDoubleClickSuccessTime < DOUBLE_CLICK_COOLDOWN)
        return;
    if (tapTime - lastDoubleClickTime > DOUBLE_CLICK_RESET_TIME) {
        doubleClickCount = 1;
        lastDoubleClickTime = tapTime;
        return;
    }
    lastDoubleClickTime = tapTime;
    if (++doubleClickCount < 2)
        return;
    StoryPlayerView& screen = *view;
    // A clip of 100 frames is moved to frame 98 and reported as finished. With two frames or fewer
    // nothing is skipped, though the cooldown still starts.
    if (screen.FrameCount() > 2) {
        screen.SetVideoFrame(screen.FrameCount() - 2);
        screen.PauseVideo();
        if (storyPlayer)
            storyPlayer->TriggerVideoFinished();
    }
    lastDoubleClickSuccessTime = tapTime;
    doubleClickCount = 0;
}

void InputHandler::HandleDialogueTap() {
    StoryPlayerView* screen = view.Get();
    DialogPopup* box = screen ? screen->currentDialogPopup.Get() : nullptr;
    if (!box || !box->IsVisibleForClick())
        return;
    // Until the dialogue is finished, the box itself decides what a tap does.
    if (box->currentState != DialogPopup::DialogState::FinalComplete) {
        box->HandleTap();
        return;
    }
    // With click skipping off, a finished dialogue still has to wait for the clip.
    if (!GameGlobalConfig::IsClickVideoSkip() && !screen->AreDialogAndVideoBothComplete()) {
        LogManager::Log(std::string(AI_TRACE_PREFIX) + " 对话已完成，等待视频结束或自动推进", LogTag::StoryPlayer);
        return;
    }
    AdvanceFromFinishedDialogue();
}

void InputHandler::AdvanceFromFinishedDialogue() {
    const std::string nodeId = storyPlayer ? storyPlayer->currentNodeId : currentNodeId;
    NodeRef<VideoNode> node = CurrentVideoNode();
    if (!node) {
        LogManager::LogWarning(std::string(AI_TRACE_PREFIX) + " 对话框点击推进失败：未找到当前节点 nodeId=" + nodeId,
                               LogTag::StoryPlayer);
        return;
    }
    StoryPlayerView& screen = *view;
    // A running clip that does not loop is frozen near its end before the story leaves it; a
    // looping one plays on.
    if (!node->loop && screen.IsPlaying()) {
        screen.PauseVideo();
        if (screen.FrameCount() > 2)
            screen.SetVideoFrame(screen.FrameCount() - 2);
    }
    if (!storyPlayer)
        return;
    if (node->loop) {
        storyPlayer->ProcessNextNode(node, true, "InputHandler.FinalComplete.LoopVideo");
        return;
    }
    // The box is hidden now and the node ended a frame later by the routine, which takes over the
    // reference.
    screen.HideDialogPopup();
    StartRoutine(DelayedAdvanceAfterFinalComplete(std::move(node)));
}

Routine InputHandler::DelayedAdvanceAfterFinalComplete(NodeRef<VideoNode> node) {
    co_await NextFrame();
    // The player is held by a handle and may have gone during the wait.
    if (!storyPlayer || !node)
        co_return;
    storyPlayer->ResetProcessingNodeState();
    // Entering the single successor directly would pass over the finished node's own end: its dead point, endpoint
    // and checkpoint record, and a lock-cracking or task successor. Ending the node routes it as the clip's end would.
    const bool singleSuccessor = node->nextNodeIds.size() == 1 && !node->nextNodeIds.front().empty();
    // Both cases make the same call and differ just in the label passed along. The successor test
    // is worked out beforehand because the node is moved into the call.
    storyPlayer->ProcessNextNode(std::move(node), true,
                                 singleSuccessor ? "InputHandler.FinalComplete.DirectNext"
                                                 : "InputHandler.FinalComplete.DelayedFallback");
}

}  // namespace Reelplot
