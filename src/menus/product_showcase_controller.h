#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "player/product_showcase.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <string>
#include <vector>

namespace Reelplot {

class ProductShowcaseView;
class ShopManager;
struct ShopItem;

/// Runs one product showcase at a time: on a showcase video node the panel shows the node's shop items for the
/// node's time, and goes at the end of that time, when the story leaves the node or pauses, and when the last of
/// them is bought. It reports what happens through its static events.
class ProductShowcaseController : public Component, public ProductShowcase {
public:
    /// The panel.
    Handle<ProductShowcaseView> showcaseView;
    /// Showcases may run.
    bool enableShowcase = true;

    static Event<NodeRef<VideoNode>>& OnShowcaseStarted();
    static Event<NodeRef<VideoNode>>& OnShowcaseEnded();
    static Event<std::string>& OnProductClicked();
    static Event<std::string>& OnProductPurchased();

    void StartShowcase(NodeRef<VideoNode> showcaseNode) override;
    void StopShowcase() override;
    bool IsShowcaseActive() const override { return isShowcaseActive; }
    /// Ends the showcase and takes the panel down at once, without an event.
    void ForceHideShowcase();
    /// False only when the node hides a showcase with nothing left to show.
    bool ShouldShowShowcase(const VideoNode& node) const;
    /// The node's item ids to show, in its order: those the player owns left out when the node says so.
    static std::vector<std::string> GetFilteredProductIds(const VideoNode& node);
    /// Whether the player owns the item: any bought, or a one-time item bought, whose count stays 0.
    static bool IsOwned(ShopManager& shop, const std::string& productId);
    void HandleProductClick(const std::string& productId);
    NodeRef<VideoNode> GetCurrentShowcaseNode() const { return currentShowcaseNode; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine ShowcaseRoutine(NodeRef<VideoNode> node);
    void SubscribeShop();
    void UnsubscribeShop();
    void OnItemPurchased(const ShopItem& item);
    void EndWithoutHiding();

    NodeRef<VideoNode> currentShowcaseNode;
    bool isShowcaseActive = false;
    RoutineHandle showcaseRoutine;
};

}  // namespace Reelplot
