#pragma once

#include "engine/base/handle.h"
#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <string>
#include <vector>

namespace Reelplot {

class CurrencyView;

/// Shows or collapses the story screen's currency bar as each video node asks: a node without a setting collapses
/// it, one that inherits leaves it as the node before left it.
class CurrencyViewVisibilityHandler : public BaseNodeHandler {
public:
    /// The bar to drive, when the scene names it; otherwise it is found by its tag.
    Handle<CurrencyView> storyCurrencyView;
    std::string storyCurrencyViewTag = "StoryCurrencyView";
    /// Looks for bars only below the story screen.
    bool restrictToStoryView = true;

    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// The story was cleared: the bar collapses.
    void ResetForStoryClear();

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    CurrencyView* ResolveTargetCurrencyView();
    std::vector<CurrencyView*> GetCurrencyViewsInScope() const;
    void ApplyShowCurrencyView();
    void HideResolvedCurrencyView();

    Handle<CurrencyView> resolvedCurrencyView;
};

}  // namespace Reelplot
