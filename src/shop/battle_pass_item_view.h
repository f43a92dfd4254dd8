#pragma once

#include "ads/ad_outcome_wait.h"
#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "shop/battle_pass_controller.h"
#include "shop/shop_data.h"

#include <optional>
#include <string>

namespace Reelplot::Engine {
class Animator;
class Button;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class ShopItemView;

/// One card of the battle pass: level, name, description, required experience and progress, locked or done, and
/// the action that fits: claim with the experience earned, claim early after an ad (the missing experience is
/// granted first), or open the reward's details. The page tells it which card is the first locked one, which was
/// just unlocked and which may skip its ad.
class BattlePassItemView : public Component {
public:
    Handle<Text> LevelText;
    Handle<Text> ItemNameText;
    Handle<Text> ItemDescText;
    Handle<GameObject> LockedGroup;
    Handle<GameObject> UnlockedGroup;
    Handle<Button> UnlockButton;
    Handle<Button> ViewButton;
    Handle<Reelplot::ShopItemView> ShopItemView;
    Handle<GameObject> SkipAdHint;
    Handle<Animator> ItemAnimator;
    Handle<Button> ClaimButton;
    Handle<Button> EarlyClaimButton;
    Handle<GameObject> RedDot;
    Handle<Text> ExpProgressText;
    Handle<Text> RequiredExpText;
    Color UnlockedLevelColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    Color LockedLevelColor{0.5f, 0.5f, 0.5f, 1};
    /// Added to the card's position when the page scrolls to it.
    float scrollOffset = 0;

    /// The item shown, brought in step with the shop's record of its id at every redraw.
    std::optional<ShopItem> item;

    /// The item's id, or empty without an item.
    std::string ItemId() const;
    void Initialize(const ShopItem& item, BattlePassController controller, bool isFirstUnlocked, bool isNewlyUnlocked);
    void SetCanSkipAd(bool canSkip);
    void SetIsFirstUnlocked(bool isFirst);
    void SetIsNewlyUnlocked(bool isNewly);
    void Refresh() { UpdateUI(); }

    bool CanSkipAd() const { return canSkipAd; }
    bool IsFirstUnlocked() const { return isFirstUnlocked; }
    /// An early claim waits for its ad.
    bool IsWaitingForAd() const { return earlyClaimAd.IsWaiting(); }

    void OnUnlock();
    void OnViewReward();
    void OnClaimClick();
    void OnEarlyClaimClick();
    void OnAdSuccess();
    void OnAdError(std::string error);

private:
    void UpdateUI();
    void SyncWithShop();
    void ShowTexts(int exp);
    void ShowDone();
    void ShowLocked(int exp);
    bool CheckPreviousBattlePassItemUnlocked() const;
    void UpdateButtonState();
    void PlayAdForEarlyClaim();

    bool canSkipAd = false;
    bool isFirstUnlocked = false;
    bool isNewlyUnlocked = false;
    BattlePassController controller;
    AdOutcomeWait earlyClaimAd;
};

}  // namespace Reelplot
