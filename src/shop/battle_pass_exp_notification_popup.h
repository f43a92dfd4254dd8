#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"

#include <functional>

namespace Reelplot::Engine {
class CanvasGroup;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {
class ShopItemView;
struct ShopItem;
}  // namespace Reelplot

namespace Reelplot::UI {

/// A short notice of every change of the battle-pass experience, wherever it comes from: the change and the new
/// total for a few seconds, with the card of the item that the change has just made claimable.
class BattlePassExpNotificationPopup : public Component {
public:
    Handle<GameObject> popupPanel;
    /// Taken from `popupPanel` when not set.
    Handle<CanvasGroup> canvasGroup;
    Handle<Text> expChangeText;
    Handle<Text> currentExpText;
    Handle<GameObject> shopItemContainer;
    /// Copied for the item card; carries a `ShopItemView`.
    ObjectTemplate cardTemplate;
    float showDuration = 2.5f;
    float fadeDuration = 0.3f;

    void OnBattlePassExpChanged(int newExp);
    /// The item that reaching `currentExp` from the previous total made claimable, or null.
    /// Good for the current call only.
    const ShopItem* CheckNewlyUnlockedItem(int currentExp) const;
    void ShowNotification(int expChange, int currentExp, const ShopItem* unlockedItem);
    /// Fades the notice out at once.
    void Close();

    bool IsShowing() const;
    ShopItemView* CurrentItemView() const { return currentItemView.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ShowAnimation();
    void FadeTo(float alpha, bool thenHide);
    void HideAndClear();
    void DestroyItemCard();
    void ShowItemCard(const ShopItem* unlockedItem);

    Handle<ShopItemView> currentItemView;
    int lastExp = 0;
    Tween fade;
    bool subscribed = false;
};

}  // namespace Reelplot::UI
