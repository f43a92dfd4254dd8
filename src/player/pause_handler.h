#pragma once

#include "engine/base/handle.h"
#include "player/handlers/base_node_handler.h"

namespace Reelplot {

class StoryPlayer;
class SubtitleController;
class RandomTimeHandler;
class ProductShowcaseHandler;

/// Pauses and resumes the running story: its clip, subtitles, dialogue box and random-time timer. Both are idempotent
/// through the player's `isPaused`.
class PauseHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<SubtitleController> subtitles, Handle<RandomTimeHandler> randomTime,
                    Handle<ProductShowcaseHandler> productShowcase);

    void PauseStory();
    /// Plays the paused clip on, or ends the current node where its clip had reached its last frames unheard.
    void ResumeStory();

    Handle<StoryPlayer> storyPlayer;
    Handle<SubtitleController> subtitleController;
    Handle<RandomTimeHandler> randomTimeHandler;
    Handle<ProductShowcaseHandler> productShowcaseHandler;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    /// Whether the clip was still in motion when the story paused: a clip stopped in its last frames has then not
    /// ended yet, and resuming must take it on.
    bool clipWasPlayingAtPause = false;
};

}  // namespace Reelplot
