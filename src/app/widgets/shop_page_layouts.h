#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

struct ShopCategory;
class ShopView;

/// The switch of the category page between its layouts: the grid that a zone opens, the rows of a few cards each,
/// and the tiers of a themed category (offered only when the category has items in tiers). Every opening of the
/// page starts on the grid.
class ShopPageLayouts : public Component {
public:
    Handle<ShopView> page;
    Handle<GameObject> gridScroll;
    Handle<RectTransform> gridContent;
    ObjectTemplate cardTemplate;
    Handle<GameObject> rowsScroll;
    Handle<RectTransform> rowsContent;
    ObjectTemplate rowTemplate;
    Handle<GameObject> tiersScroll;
    Handle<Button> gridButton;
    Handle<Button> rowsButton;
    Handle<Button> tiersButton;

    void ShowGrid();
    void ShowRows();
    void ShowTiers();

    void Awake() override;
    void OnEnable() override;

private:
    enum class Layout { Grid, Rows, Tiers };

    /// The category the page shows: the one its zone named last.
    const ShopCategory* ShownCategory() const;
    bool HasTierItems(const ShopCategory& category) const;
    void Select(Layout layout);
    Routine OfferTiersOnceOpened();
};

}  // namespace Reelplot
