#pragma once

#include "player/handlers/base_node_handler.h"
#include "player/product_showcase.h"
#include "story/story_data.h"
#include "story/video_node.h"

namespace Reelplot {

/// Starts the product showcase on a showcase video node and ends it on any other video node; the story player
/// also ends it when the story pauses or is cleared.
class ProductShowcaseHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<ProductShowcase> controller);

    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void StartProductShowcase(NodeRef<VideoNode> node);
    void StopProductShowcase();

    Handle<ProductShowcase> productShowcaseController;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
};

}  // namespace Reelplot
