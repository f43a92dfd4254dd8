#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

/// What the currency bar's add button opens: the recharge offers of the game settings, each opening its web link
/// (the game grants nothing for them), and an entry that trades a watched ad for gold, at most a configured number
/// of times per calendar day.
class CurrencyRechargePanelController : public Component {
public:
    static constexpr std::string_view CurrencyAdRewardDayKey = "CurrencyAdReward_Day";
    static constexpr std::string_view CurrencyAdRewardCountKey = "CurrencyAdReward_Count";

    /// Shown by `OpenRechargePanel`; the scene's own close control hides it.
    Handle<GameObject> rechargePanelRoot;
    Handle<RectTransform> rechargeItemsContainer;
    /// One offer row.
    ObjectTemplate rechargeItemTemplate;
    Handle<GameObject> adContainer;
    /// The first button under `adContainer` when empty.
    Handle<Button> adButton;
    Handle<Text> adRewardAmountText;
    /// Only used when no dialog manager exists.
    ObjectTemplate commonDialogTemplate;

    void OpenRechargePanel();
    /// Shows or hides the ad entry and refreshes its label.
    void RefreshAdEntryState();
    bool CanUseAdRewardNow(bool showToastWhenBlocked);
    int GetAdRewardAmount() const;
    /// Ad gold rewards granted today (local calendar day); a new day starts the count again.
    int GetTodayAdRewardCount();
    void IncrementTodayAdRewardCount();
    void OnAdButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildRechargeItems();
    void ClearRechargeItems();
    void OnRechargeItemClicked(const std::string& linkUrl);
    void ShowAdConfirmDialog(int amount);
    void PlayAd();
    void SubscribeAdEvents();
    void UnsubscribeAdEvents();
    void OnAdRewarded();
    void OnAdFailed(std::string message);
    void OnAdClosed();

    bool subscribedToAd = false;
};

/// One recharge offer row: its price, its gold and its button.
class CurrencyRechargeItemView : public Component {
public:
    Handle<Button> clickButton;
    Handle<Text> priceText;
    Handle<Text> goldText;

    /// Writes the texts and makes the button call `onClick` alone.
    void Bind(int priceAmount, int goldAmount, std::function<void()> onClick);
};

}  // namespace Reelplot
