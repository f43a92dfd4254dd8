#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"
#include "story/inventory_item_data.h"

#include <functional>
#include <optional>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// One backpack tile: the item's icon clipped to a circle, its name and its count, with an appear and a tap
/// animation.
class InventoryItemUI : public Component {
public:
    using ClickCallback = std::function<void(const InventoryItemData&)>;

    Handle<Image> iconImage;
    Handle<Image> borderImage;
    Handle<Text> nameText;
    Handle<Text> countText;
    /// The tile's own button when not set.
    Handle<Button> itemButton;
    SpriteRef defaultIcon;
    float appearDuration = 0.3f;
    float clickScaleDuration = 0.2f;
    float clickScaleAmount = 0.85f;
    float clickBrightness = 1.2f;

    /// Binds the tile to an item and shows it, with or without the appear animation.
    void Initialize(const InventoryItemData& data, ClickCallback onClick, bool playAnimation);
    /// Name, count and icon from the bound item.
    void UpdateDisplay();
    void UpdateCount(int newCount);

    const std::optional<InventoryItemData>& ItemData() const { return itemData; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildCircleMask();
    void ApplyStaticLook();
    void ShowCount(int count);
    void LoadIcon();
    void ApplyIcon(const SpriteRef& sprite);
    void PlayAppearAnimation();
    void OnTapped();

    Handle<CanvasGroup> canvasGroup;
    Tween appearSequence;
    Tween clickSequence;
    std::optional<InventoryItemData> itemData;
    ClickCallback onItemClick;
};

}  // namespace Reelplot
