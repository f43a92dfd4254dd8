/*
 * Stops and restarts the moving parts of a story around one flag on the player. Pausing sets the
 * flag, notes whether the clip was in motion and then halts the parts. Resuming clears the flag
 * and uses that note with the clip's frame position to play on or to report the clip as finished,
 * before it wakes the rest. The player is required for both; the other collaborators are skipped
 * when absent.
 */
#include "player/pause_handler.h"

#include "foundation/log_manager.h"
#include "player/handlers/image_node_handler.h"
#include "player/handlers/product_showcase_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/story_player.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"

#include <utility>

namespace Reelplot {

void PauseHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                              Handle<StoryPlayer> player, Handle<SubtitleController> subtitles,
                              Handle<RandomTimeHandler> randomTime, Handle<ProductShowcaseHandler> productShowcase) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    subtitleController = std::move(subtitles);
    randomTimeHandler = std::move(randomTime);
    productShowcaseHandler = std::move(productShowcase);
}

void PauseHandler::PauseStory() {
    if (!storyPlayer) {
        LogManager::LogError("【PauseHandler】StoryPlayer为空，无法暂停", LogTag::StoryPlayer);
        return;
    }
    if (storyPlayer->isPaused)
        return;
    storyPlayer->isPaused = true;
    // Has to be read before PauseVideo, after which a clip halted here looks the same as one that
    // had already stopped.
    clipWasPlayingAtPause = view && view->IsPlaying();
    if (view)
        view->PauseVideo();
    if (subtitleController)
        subtitleController->Pause();
    if (view && view->currentDialogPopup)
        view->currentDialogPopup->Pause();
    if (RandomTimeHandler* randomTime = randomTimeHandler.Get())
        randomTime->OnPause();
    if (productShowcaseHandler)
        productShowcaseHandler->StopProductShowcase();
}

void PauseHandler::ResumeStory() {
    if (!storyPlayer) {
        LogManager::LogError("【PauseHandler】StoryPlayer为空，无法恢复", LogTag::StoryPlayer);
        return;
    }
    if (!storyPlayer->isPaused)
        return;
    storyPlayer->isPaused = false;
    // Reading the note also clears it, so it serves a single resume.
    const bool wasPlaying = std::exchange(clipWasPlayingAtPause, false);

    // The player's document, not the one of the wiring: a jump into another chapter replaces it.
    const std::shared_ptr<StoryData>& story = storyPlayer->storyData ? storyPlayer->storyData : storyData;
    const VideoNode* current = story ? story->FindNode<VideoNode>(storyPlayer->currentNodeId) : nullptr;
    bool ended = false;
    if (view && view->IsPrepared() && !view->IsPlaying()) {
        // With 100 frames, a clip at frame 96 plays on, while frame 97 and later count as its end.
        // A clip there that had already stopped before the pause is left alone, so its end is not
        // reported again.
        if (view->CurrentFrame() < view->FrameCount() - 3) {
            view->PlayVideo();
        } else if (wasPlaying) {
            // Stopped by the pause within its last frames, the clip never reached its end: a loop plays on to its
            // loop point, any other clip ends here.
            if (current && current->loop) {
                view->PlayVideo();
            } else {
                storyPlayer->TriggerVideoFinished();
                ended = true;
            }
        }
    }
    // A black-screen node is finished on resume instead of waiting for a clip. The ended flag
    // keeps one resume from reporting the finish twice.
    if (current && current->isBlackScreen && !ended)
        storyPlayer->TriggerVideoFinished();
    if (subtitleController)
        subtitleController->Resume();
    if (view && view->currentDialogPopup)
        view->currentDialogPopup->Resume();
    if (RandomTimeHandler* randomTime = randomTimeHandler.Get())
        randomTime->OnResume();
    if (ImageNodeHandler* images = storyPlayer->imageNodeHandler.Get())
        images->OnStoryResumed();
}

}  // namespace Reelplot
