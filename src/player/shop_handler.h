#pragma once

#include "engine/base/handle.h"
#include "player/handlers/base_node_handler.h"

namespace Reelplot {

class StoryPlayer;
class ShopController;
class PauseHandler;

/// Opens the shop over the running story, pausing it first; the shop resumes the story when it closes.
class ShopHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<ShopController> shop, Handle<PauseHandler> pause);

    void OpenShop();
    void SetPauseHandler(Handle<PauseHandler> pause) { pauseHandler = std::move(pause); }

    Handle<StoryPlayer> storyPlayer;
    Handle<ShopController> shopController;
    Handle<PauseHandler> pauseHandler;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
