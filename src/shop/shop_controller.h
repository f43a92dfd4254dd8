#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

class BattlePassPage;
class CategoriesRenderer;

/// Owns the shop panel: opens it once the configuration and the shop's data are ready, pauses the running story
/// while it is open, draws the categories through its renderer, may show the battle-pass page with it, and closes
/// it after a short delay, resuming the story. The story it pauses is the one connected to `Port<RunningStory>`.
class ShopController : public Component {
public:
    /// Draws the category zones of the panel.
    Handle<CategoriesRenderer> category;
    /// The panel's root.
    Handle<GameObject> shopPanel;
    /// Shown with the shop; it sits beside the panel under the controller's root, so that the category list and
    /// the category page never cover it.
    Handle<RectTransform> shopCurrencyBar;
    Handle<BattlePassPage> battlePassPage;
    /// Seconds between the close request and the panel's disappearance.
    float closeDelay = 0.5f;

    /// Opens the shop alone; nothing when already open.
    void OpenShop();
    /// Opens the shop with the battle-pass page shown; nothing when already open.
    void OpenShopAndBattlePass();
    /// Closes after `closeDelay`; nothing when not open.
    void CloseShop();
    bool IsOpen() const { return isOpen; }
    /// Draws the categories again while the panel is open.
    void RefreshShop();
    /// Buys an item, handing a refusal's reason to the renderer.
    void PurchaseItem(const std::string& itemId);

    void Awake() override;
    void Start() override;

private:
    Routine OpenShopRoutine(bool withBattlePass);
    Routine CloseAfterDelay();
    void CompleteClose();
    void ShowPanel();
    void RenderCategories();

    bool isOpen = false;
    bool closing = false;
};

}  // namespace Reelplot
