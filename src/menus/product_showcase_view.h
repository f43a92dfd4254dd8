#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace Engine

class ShopItemView;

/// The showcase's panel: a row of the shop's item cards for the node's items, which fades in and out and scrolls
/// through the cards by itself; the cards open and buy through the shop.
class ProductShowcaseView : public Component {
public:
    /// The panel; it fades through an opacity group on it.
    Handle<GameObject> showcaseContainer;
    /// The item row.
    Handle<ScrollRect> productScrollView;
    /// The parent of the cards.
    Handle<RectTransform> productContent;
    /// One card; it carries a `ShopItemView`.
    ObjectTemplate shopItemTemplate;
    Handle<Button> closeButton;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    /// Seconds of one scroll step, and of the pause after it.
    static constexpr float ScrollStepDuration = 2;
    static constexpr float ScrollPause = 0.5f;

    void ShowShowcase(NodeRef<VideoNode> showcaseNode);
    /// Fades the panel out when it is shown; the cards stay until the next showcase.
    void HideShowcase();
    void ForceHideImmediate();
    std::vector<std::string> GetFilteredProductIds(const VideoNode& node) const;
    bool IsVisible() const { return isVisible; }
    const std::vector<Handle<ShopItemView>>& ProductItems() const { return productItems; }
    NodeRef<VideoNode> CurrentShowcaseNode() const { return currentShowcaseNode; }

    void Awake() override;

private:
    void BuildCards(const VideoNode& node);
    void ClearCards();
    CanvasGroup* ContainerGroup(bool addWhenMissing);
    Routine FadeIn();
    Routine FadeOut();
    Routine Scroll();
    /// One card and its gap as a share of how much wider the row is than its view; 0 when the row does not move.
    float CardStep() const;
    Routine MoveRow(float from, float to);

    std::vector<Handle<ShopItemView>> productItems;
    NodeRef<VideoNode> currentShowcaseNode;
    bool isVisible = false;
    RoutineHandle fadeRoutine;
    RoutineHandle scrollRoutine;
};

}  // namespace Reelplot
