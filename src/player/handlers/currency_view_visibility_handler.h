#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <string>

namespace Reelplot {

class CurrencyView;

/// Shows or collapses the story screen's currency bar as each video node asks.
class CurrencyViewVisibilityHandler : public BaseNodeHandler {
public:
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// The story was cleared: the bar collapses.
    void ResetForStoryClear();

    /// Set on the component in the scene; may be unset.
    Handle<CurrencyView> storyCurrencyView;
    std::string storyCurrencyViewTag = "StoryCurrencyView";
    bool restrictToStoryView = true;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    Handle<CurrencyView> ResolveTargetCurrencyView();
    void ApplyShowCurrencyView();
    void HideResolvedCurrencyView();

    /// The view found last, kept for later calls.
    Handle<CurrencyView> resolvedCurrencyView;
};

}  // namespace Reelplot
