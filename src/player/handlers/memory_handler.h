#pragma once

#include "engine/media/video_player.h"
#include "player/handlers/base_node_handler.h"

#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayer;
class MemoryManager;
class DialogHandler;
class PauseHandler;

/// Connects a memory replay to the story player: it plays each node the replay moves to, without touching the
/// chapter's saved progress, and at the replay's end asks whether to return to the memory list.
class MemoryHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<MemoryManager> memories, Handle<DialogHandler> dialogs,
                    Handle<Engine::VideoPlayer> clipPlayer, Handle<PauseHandler> pause);

    /// Attaches both replay listeners exactly once.
    void EnsureEventSubscription();
    void SetPauseHandler(Handle<PauseHandler> pause) { pauseHandler = std::move(pause); }
    /// False without a memory manager or an id.
    bool PlayMemory(const std::string& memoryId);
    void StopMemory();
    void HandleMemoryNodeChanged(std::string nodeId);
    void HandleMemoryComplete(std::string memoryId);

    Handle<StoryPlayer> storyPlayer;
    Handle<MemoryManager> memoryManager;
    Handle<DialogHandler> dialogHandler;
    Handle<Engine::VideoPlayer> videoPlayer;
    Handle<PauseHandler> pauseHandler;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void ReturnToMemoryList();
};

}  // namespace Reelplot
