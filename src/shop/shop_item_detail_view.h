#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Text;
class VideoPlayer;
}  // namespace Engine

struct ShopItem;

/// A full-screen detail of one shop item: plays its "before" video, sells and uses it, then plays its "after" video.
class ShopItemDetailView : public Component {
public:
    /// The registered view, else the first in the scene; null, with an error, when there is none.
    static ShopItemDetailView* Instance();

    Handle<CanvasGroup> canvasGroup;
    Handle<VideoPlayer> beforeVideoPlayer;
    Handle<VideoPlayer> afterVideoPlayer;
    Handle<Button> closeButton;
    Handle<Button> purchaseButton;
    Handle<Button> useButton;
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<Text> priceText;
    Handle<Text> countText;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;
    Color insufficientColor{1, 0, 0, 1};
    /// The price text's colour, taken whenever the view is enabled.
    Color originalPriceColor{1, 1, 1, 1};

    void Show(const ShopItem& item);
    void Hide();
    void UpdateUI();
    void OnPurchaseClicked();
    void OnUseClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// The manager's current record of the item shown.
    const ShopItem* CurrentItem() const;
    void LoadAndPlayVideo(VideoPlayer& player, const std::string& videoPath);
    void OnItemPurchased(const ShopItem& item);

    std::string currentItemId;
    /// The ad-gated purchase whose success toast waits for the shop to report it.
    std::optional<std::string> awaitedPurchaseId;
    bool duplicate = false;
};

}  // namespace Reelplot
