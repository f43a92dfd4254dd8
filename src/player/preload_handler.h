#pragma once

#include "player/handlers/base_node_handler.h"

namespace Reelplot {

class LoadManager;
class LayeredPreloadStrategyManager;

/// Wired like the other handlers and told of every video node that plays. Layered preloading is not part of this
/// build: the next clip is preloaded by the video playback, other chapters' clips by the story loading.
class PreloadHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, LoadManager* loader);

    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void StartLayeredPreload(NodeRef<VideoNode> node);

    /// Never set on this build.
    Handle<LayeredPreloadStrategyManager> layeredPreloadStrategyManager;
    Handle<LoadManager> loadManager;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
};

}  // namespace Reelplot
