#pragma once

#include "ads/ad_outcome_wait.h"
#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "shop/battle_pass_controller.h"
#include "shop/shop_data.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Engine {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class BattlePassItemView;
class CommonDialog;

/// The battle-pass screen inside the shop panel: a card per battle-pass item in pass order, the experience with a
/// bar and a hint towards the next reward, and a watch-ad button that unlocks the next locked item. It slides up
/// when shown, scrolls to the first locked card, and redraws on the shop manager's battle-pass events.
class BattlePassPage : public Component {
public:
    using Curve = std::function<float(float)>;

    static constexpr int INITIAL_POOL_SIZE = 10;

    Handle<GameObject> ItemParent;
    /// Copied for every card; carries a `BattlePassItemView`.
    ObjectTemplate cardTemplate;
    Handle<Button> WatchAdButton;
    Handle<Text> expTxt;
    Handle<Image> filledImage;
    Handle<Text> hintText;
    Handle<ScrollRect> scrollRect;
    float scrollDuration = 0.5f;
    float AnimationDuration = 0.4f;
    /// Shapes both slides.
    Curve EnterCurve = [](float t) { return t * t * (3 - 2 * t); };

    /// Slides the page down and out, then deactivates it.
    void Close();
    void OnWatchAdButtonClicked();
    /// The end of the watch-ad flow.
    void OnAdSequenceComplete(bool isSuccess, std::string errorMessage);

    /// The cards in display order.
    const std::vector<Handle<BattlePassItemView>>& ItemViews() const { return itemViews; }
    bool IsInitialized() const { return isInitialized; }
    /// The ad of the watch-ad button waits for its outcome.
    bool IsWaitingForAd() const { return currentAd.IsWaiting(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using AdComplete = std::function<void(bool, std::string)>;

    void InitializePool();
    GameObject* GetPooledItem();
    void ReturnToPool(GameObject& card);
    Routine InitializeAsync();
    Routine ShowPageAsync();
    Routine PreloadDataAsync();
    Routine EnsureShopManagerReady();
    Routine PlayEnterAnimation();
    Routine PlayExitAnimation();
    void PlaceBelowScreen();
    void SubscribeShopEvents();
    void UnsubscribeShopEvents();

    void ShowAdConfirmationDialog(const ShopItem* itemToUnlock, std::function<void()> onConfirm);
    void PlayAdByType(const ShopItem* item, AdComplete onComplete);
    void CleanupAdCallbacks();
    void CountAdAndUnlockNext();
    Routine DelayedRefreshAfterAd();
    Routine ClearNewlyUnlockedFlag();

    void RefreshBattlePassItems();
    void RefreshAllBattlePassItems();
    void UpdateBattlePassExpUI();
    Routine ScrollToFirstUnlockedItem();

    void SyncRecordsWithManager();
    std::vector<const ShopItem*> PassInOrder() const;
    std::vector<const ShopItem*> LockedItemsInOrder() const;
    const ShopItem* RecordOf(const BattlePassItemView& card) const;

    void OnBattlePassItemUnlocked(const ShopItem& unlockedItem);
    void OnBattlePassAdCountChanged(int newCount);
    void OnBattlePassExpChanged(int newExp);

    Vector2 homePosition;
    Handle<CanvasGroup> canvasGroup;
    float moveOffsetY = 0;
    /// Every item of the shop as it was when the page was first shown, kept in step with the manager's state.
    std::vector<ShopItem> allShopItems;
    std::vector<Handle<BattlePassItemView>> itemViews;
    BattlePassController controller;
    std::deque<Handle<GameObject>> itemPool;
    bool isInitialized = false;
    AdOutcomeWait currentAd;
    bool isProcessingAdResult = false;
    std::string newlyUnlockedItemId;
    bool subscribedToShop = false;
};

}  // namespace Reelplot
