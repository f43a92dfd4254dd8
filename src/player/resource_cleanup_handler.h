#pragma once

#include "engine/base/handle.h"
#include "player/handlers/base_node_handler.h"

namespace Reelplot {

class StoryPlayer;
class SubtitleController;
class DialogHandler;
class BGMHandler;
class CheckpointHandler;
class ProductShowcaseHandler;
class InputHandler;
class CurrencyViewVisibilityHandler;

/// Clears the running story before another loads, releases everything on request, and tidies up when the player's
/// object is switched off (the document, node and pause state survive that, so the story can go on).
class ResourceCleanupHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<SubtitleController> subtitles, Handle<DialogHandler> dialog, Handle<BGMHandler> bgm,
                    Handle<CheckpointHandler> checkpoint, Handle<ProductShowcaseHandler> productShowcase,
                    Handle<InputHandler> input);

    void ClearCurrentStory();
    void ForceCleanupAllResources();
    void CleanupOnDisable();

    Handle<StoryPlayer> storyPlayer;
    Handle<SubtitleController> subtitleController;
    Handle<DialogHandler> dialogHandler;
    Handle<BGMHandler> bgmHandler;
    Handle<CheckpointHandler> checkpointHandler;
    Handle<ProductShowcaseHandler> productShowcaseHandler;
    Handle<InputHandler> inputHandler;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    /// Fades the music out and forgets the music node that started it.
    void StopMusic();
    /// The currency bar's handler on the player's object, or on this one without a player.
    CurrencyViewVisibilityHandler* CurrencyHandler();
};

}  // namespace Reelplot
