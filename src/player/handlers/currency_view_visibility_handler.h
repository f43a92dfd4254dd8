#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/video_node.h"

namespace Reelplot {

/// Shows or collapses the story screen's currency bar as each video node asks: a node without a setting collapses
/// it, one that inherits leaves it as the node before left it.
class CurrencyViewVisibilityHandler : public BaseNodeHandler {
public:
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// The story was cleared: the bar collapses.
    void ResetForStoryClear();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
};

}  // namespace Reelplot
