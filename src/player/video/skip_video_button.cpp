/*
 * Shows, hides and carries out the skip button. `Awake` finds the button and its parents, `Start`
 * subscribes to the click and to the view's show and hide notices, and `OnDestroy` undoes that.
 * `ShowButton` decides from the global settings and the current node whether the button appears. A
 * click goes through `HandleSkipVideoButton`, which takes the dialogue or the video path by
 * whether a popup is open, and both paths test the settings again.
 */
#include "player/video/skip_video_button.h"

#include "engine/scene/game_object.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/video/video_speed_manager.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"

namespace Reelplot {

void SkipVideoButton::Awake() {
    if (!button)
        button = GetComponent<Button>();
    FindParents();
}

// Handles that are already set are kept, so this can run in `Awake` and again in `Start`, where it
// only looks for what is still missing.
void SkipVideoButton::FindParents() {
    if (!storyPlayer)
        storyPlayer = GetComponentInParent<StoryPlayer>(true);
    if (!storyPlayerView)
        storyPlayerView = GetComponentInParent<StoryPlayerView>(true);
}

void SkipVideoButton::OnEnable() {
    if (!GameGlobalConfig::IsSkipVideoButton() || !CanSubscribe())
        Object().SetActive(false);
}

void SkipVideoButton::Start() {
    FindParents();
    Object().SetActive(GameGlobalConfig::IsSkipVideoButton());
    SetButtonState();
    Subscribe();
}

void SkipVideoButton::OnDestroy() {
    Unsubscribe();
}

// The button can be pressed when the main setting is on together with at least one of the two
// kinds: main on, video off and dialogue on gives true.
void SkipVideoButton::SetButtonState() {
    if (Button* pressable = button.Get())
        pressable->SetInteractable(GameGlobalConfig::IsSkipVideoButton() &&
                                   (GameGlobalConfig::IsOnlyVideoSkip() || GameGlobalConfig::IsDialogVideoSkip()));
}

bool SkipVideoButton::CanSubscribe() const {
    return storyPlayer && storyPlayerView && button;
}

void SkipVideoButton::Subscribe() {
    // Without this test a second call would add the click handler again, and one press would be
    // handled twice.
    if (isSubscribed)
        return;
    if (Button* pressable = button.Get())
        pressable->onClick.Add(this, &SkipVideoButton::HandleSkipVideoButton);
    if (StoryPlayerView* screen = storyPlayerView.Get()) {
        screen->ShowVideoSkipButton.Add(this, &SkipVideoButton::ShowButton);
        screen->HideVideoSkipButton.Add(this, &SkipVideoButton::HideButton);
    } else {
        LogManager::LogError("【第二次跳过】storyPlayerView 为空，无法订阅事件", LogTag::StoryPlayer);
    }
    isSubscribed = true;
}

void SkipVideoButton::Unsubscribe() {
    if (Button* pressable = button.Get())
        pressable->onClick.Remove(this, &SkipVideoButton::HandleSkipVideoButton);
    if (StoryPlayerView* screen = storyPlayerView.Get()) {
        screen->ShowVideoSkipButton.Remove(this, &SkipVideoButton::ShowButton);
        screen->HideVideoSkipButton.Remove(this, &SkipVideoButton::HideButton);
    }
    isSubscribed = false;
}

// A missing story player or speed manager counts as not started before. A missing chapter does
// not: the lookup then runs with an empty chapter id.
bool SkipVideoButton::IsCurrentNodeStartedBefore() const {
    const StoryPlayer* player = storyPlayer.Get();
    const ChapterManager* chapters = ChapterManager::Instance();
    ChapterData* chapter = chapters ? ChapterManager::Instance()->GetCurrentChapter() : nullptr;
    const VideoSpeedManager* watched = VideoSpeedManager::Instance();
    return player && watched && watched->IsNodeVisitedForSkip(chapter ? chapter->chapterId : "", player->currentNodeId);
}

void SkipVideoButton::ShowButton() {
    if (!GameGlobalConfig::IsSkipVideoButton()) {
        Object().SetActive(false);
        return;
    }
    StoryPlayerView* screen = storyPlayerView.Get();
    const bool dialogOpen = screen && screen->currentDialogPopup;
    bool allowedAsStartedBefore = false;
    // With the second-time setting on, the node's history decides alone: a node not started before
    // hides the button, and one started before shows it whatever the two kind settings say. Only
    // when the story data is missing do those settings decide.
    if (GameGlobalConfig::IsSecondTimeSkip()) {
        const StoryPlayer* player = storyPlayer.Get();
        if (player && player->storyData) {
            if (!IsCurrentNodeStartedBefore()) {
                Object().SetActive(false);
                return;
            }
            allowedAsStartedBefore = true;
        } else {
            LogManager::LogError("【第二次跳过】storyPlayer 或 StoryData 为空，无法检查节点访问状态",
                                 LogTag::StoryPlayer);
        }
    }
    // The setting consulted depends on the popup: with a dialogue open, dialogue skipping on and
    // video skipping off, the button is shown; once the dialogue is gone, the same settings hide
    // it.
    const bool allowedHere = dialogOpen ? GameGlobalConfig::IsDialogVideoSkip() : GameGlobalConfig::IsOnlyVideoSkip();
    Object().SetActive(allowedAsStartedBefore || allowedHere);
}

void SkipVideoButton::HideButton() {
    if (GameGlobalConfig::IsSkipVideoButton())
        Object().SetActive(false);
}

bool SkipVideoButton::CanProcessSkip() const {
    const StoryPlayer* player = storyPlayer.Get();
    const StoryPlayerView* screen = storyPlayerView.Get();
    return player && !player->isPaused && !player->isProcessingNode && screen && screen->IsPrepared();
}

void SkipVideoButton::HandleSkipVideoButton() {
    if (!CanProcessSkip())
        return;
    // `storyPlayerView` needs no test here, because `CanProcessSkip` has just returned false for
    // an empty one.
    if (storyPlayerView->currentDialogPopup)
        HandleDialogSkip();
    else
        HandleVideoSkip();
}

void SkipVideoButton::HandleDialogSkip() {
    if (!GameGlobalConfig::IsDialogVideoSkip())
        return;
    const StoryPlayer* player = storyPlayer.Get();
    if (GameGlobalConfig::IsSecondTimeSkip() && player && player->storyData && !IsCurrentNodeStartedBefore())
        return;
    StoryPlayerView* screen = storyPlayerView.Get();
    DialogPopup* box = screen ? screen->currentDialogPopup.Get() : nullptr;
    if (!box)
        return;
    // The state is read back after this call, as only `FinalComplete` tells that the dialogue
    // really reached its end and the story may move on.
    box->SetFinalSegmentComplete();
    if (box->currentState != DialogPopup::DialogState::FinalComplete)
        return;  // A box without text segments.
    NodeRef<VideoNode> node = player ? FindNodeRef<VideoNode>(player->storyData, player->currentNodeId) : nullptr;
    if (!node)
        return;
    // The clip is paused before it is moved, so the picture rests on its last frame while the
    // story goes on: 100 frames give index 99. Clips of two frames or fewer are just paused.
    if (screen->IsPlaying()) {
        screen->PauseVideo();
        if (screen->FrameCount() > 2)
            screen->SetVideoFrame(screen->FrameCount() - 1);
    }
    // A node was found, which required a story player, so the handle is used without another test.
    storyPlayer->ProcessNextNode(node, false, "");
}

void SkipVideoButton::HandleVideoSkip() {
    if (!GameGlobalConfig::IsOnlyVideoSkip())
        return;
    const StoryPlayer* player = storyPlayer.Get();
    if (!player || !player->storyData)
        return;
    if (GameGlobalConfig::IsSecondTimeSkip() && !IsCurrentNodeStartedBefore())
        return;
    const VideoNode* node = player->storyData->FindNode<VideoNode>(player->currentNodeId);
    StoryPlayerView* screen = storyPlayerView.Get();
    // Image and other non-video nodes have no clip to move through, so the press does nothing for
    // them.
    if (!node || !screen || node->GetActualDisplayType() != VideoNodeDisplayType::Video)
        return;
    // A clip of fewer than two frames is sent to its first frame, the nearest to its end there is.
    screen->SetVideoFrame(std::max<std::int64_t>(0, screen->FrameCount() - 2));
}

}  // namespace Reelplot
