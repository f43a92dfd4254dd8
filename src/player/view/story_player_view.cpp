/*
 * Readies the story screen when it is created or enabled and answers playback queries from two
 * sources. One group of getters asks the adapter in `currentVideoPlayer`, the other reads the
 * engine's `videoPlayer` directly, and nothing here keeps the two in step. The completion check
 * combines the adapter's state with the dialogue box's.
 */
#include "player/view/story_player_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "foundation/log_manager.h"
#include "player/video/i_video_player.h"
#include "player/video/video_render_strategy.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/dialog_popup.h"

namespace Reelplot {

StoryPlayerView::StoryPlayerView() = default;
StoryPlayerView::~StoryPlayerView() = default;

void StoryPlayerView::Awake() {
    if (videoDisplay)
        videoDisplay->SetColor(Color::Black());
    if (overlayImageContainer)
        overlayImageContainer->Object().SetActive(false);
}

void StoryPlayerView::OnEnable() {
    RefreshOverlayImageSimulatedMask();
    // Called for its effect too: it switches the resident rows on or off, and the result is null
    // while they are off.
    residentVariableContainer = GetResidentVariablesContainer();
    // A reset scheduled before the view went away must not blank the player of the story that enabled it again.
    if (delayedResetCoroutine)
        StopRoutine(delayedResetCoroutine);
    // Cleared so that a later enable does not stop the same routine again.
    delayedResetCoroutine = {};
}

VideoPlayer* StoryPlayerView::GetVideoPlayer() const {
    return currentVideoPlayer ? currentVideoPlayer->GetVideoPlayer() : nullptr;
}

bool StoryPlayerView::IsPlaying() const {
    return currentVideoPlayer && currentVideoPlayer->IsPlaying();
}

bool StoryPlayerView::IsPrepared() const {
    return currentVideoPlayer && currentVideoPlayer->IsPrepared();
}

double StoryPlayerView::CurrentTime() const {
    return currentVideoPlayer ? currentVideoPlayer->CurrentTime() : 0;
}

double StoryPlayerView::Duration() const {
    return currentVideoPlayer ? currentVideoPlayer->Duration() : 0;
}

std::int64_t StoryPlayerView::CurrentFrame() const {
    return currentVideoPlayer ? currentVideoPlayer->CurrentFrame() : 0;
}

// 0 can mean no adapter, so check it before dividing to get progress.
std::int64_t StoryPlayerView::FrameCount() const {
    return currentVideoPlayer ? currentVideoPlayer->FrameCount() : 0;
}

bool StoryPlayerView::IsVideoPlaying() const {
    return videoPlayer && videoPlayer->IsPlaying();
}

bool StoryPlayerView::IsVideoPrepared() const {
    return videoPlayer && videoPlayer->IsPrepared();
}

std::int64_t StoryPlayerView::GetCurrentFrame() const {
    return videoPlayer ? videoPlayer->Frame() : 0;
}

std::int64_t StoryPlayerView::GetFrameCount() const {
    return videoPlayer ? videoPlayer->FrameCount() : 0;
}

double StoryPlayerView::GetCurrentTime() const {
    return videoPlayer ? videoPlayer->Time() : 0;
}

// Not proof that a video ran: with no adapter and no box, `IsPlaying()` is false and the result is
// true. A box with segments left gives false even after the video stops.
bool StoryPlayerView::AreDialogAndVideoBothComplete() const {
    return !IsPlaying() && (!currentDialogPopup || currentDialogPopup->isAllSegmentsComplete);
}

}  // namespace Reelplot
