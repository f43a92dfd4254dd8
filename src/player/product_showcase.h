#pragma once

#include "story/story_data.h"
#include "story/video_node.h"

namespace Reelplot {

/// The product showcase, as the running story starts it on a showcase video node and ends it on any other node, on
/// a pause and when the story is cleared. The menus implement it; the scene sets the story player's reference to it.
class ProductShowcase {
public:
    virtual ~ProductShowcase() = default;

    /// Shows the node's items for its time, replacing a running showcase; nothing when there is nothing to show.
    virtual void StartShowcase(NodeRef<VideoNode> showcaseNode) = 0;
    /// Ends a running showcase, or only hides a panel still on screen.
    virtual void StopShowcase() = 0;
    virtual bool IsShowcaseActive() const = 0;
};

}  // namespace Reelplot
