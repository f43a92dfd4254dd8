#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"

// The screen's subtitle operations hand over to the story player's subtitle controller.

namespace Reelplot {

void StoryPlayerView::SetSubtitleController(Handle<SubtitleController> controller) {
    subtitleController = controller;
}

void StoryPlayerView::InitializeSubtitle(Handle<RectTransform> container, Handle<VideoPlayer> player) {
    if (subtitleController && container && !subtitleController->IsInitialized())
        subtitleController->Initialize(container, player);
}

void StoryPlayerView::PlaySubtitles(const SubtitleGroup& group) {
    if (!subtitleController)
        return;
    // A chapter's end hides the container; the lines of the next chapter must show again.
    ShowSubtitleContainer();
    subtitleController->StartSubtitles(group);
}

void StoryPlayerView::StopSubtitles() {
    if (subtitleController)
        subtitleController->StopSubtitles();
}

void StoryPlayerView::ClearSubtitles() {
    if (subtitleController)
        subtitleController->Clear();
}

bool StoryPlayerView::IsSubtitleComplete() const {
    return subtitleController && subtitleController->IsComplete();
}

bool StoryPlayerView::IsSubtitleInitialized() const {
    return subtitleController && subtitleController->IsInitialized();
}

void StoryPlayerView::ShowSubtitleContainer() {
    if (subtitleContainer)
        subtitleContainer->Object().SetActive(true);
}

void StoryPlayerView::HideSubtitleContainer() {
    if (subtitleContainer)
        subtitleContainer->Object().SetActive(false);
}

}  // namespace Reelplot
