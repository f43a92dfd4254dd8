#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

class AdManager;
class CommonDialog;
class StoryPlayer;
class TimeManager;

/// A standing button of the story screen that offers a rewarded ad a few times a day and, once the ad is watched,
/// adds the configured amounts to story variables. The claims left live in memory only: each start of the game,
/// and each turn of the day, gives the full daily count again.
class AdRewardedButton : public Component {
public:
    /// The button on the same object when unset.
    Handle<Button> button;
    /// Found in the scene when unset.
    Handle<StoryPlayer> storyPlayer;
    Handle<CommonDialog> commonDialogAd;
    /// Claims left today; negative for no limit.
    int adRewardedTimes = 0;
    std::vector<std::string> AdRewardedVariableNames;
    std::vector<float> AdRewardedAddValues;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The daily trigger: the claims start again.
    void UpdateTimes();
    /// Asks for a rewarded ad when none can be played, then updates the button.
    void CheckAdStatus();
    void UpdateButtonState();
    void OnButtonClicked();

private:
    void FindReferences();
    void ApplyButtonSwitch();
    void BindClick();
    void UnbindClick();
    void SubscribeAdEvents();
    void ClearAdSubscriptions();
    /// The dialog found in the scene, else one the scene's dialogs make.
    CommonDialog* ConfirmationDialog();
    void ShowConfirmation();
    void ShowClaimsUsedUp();
    std::string BuildRewardList() const;
    void GrantRewards();
    std::string SuccessToastText() const;
    void OnRewardComplete();
    void OnAdClosed();
    void OnAdError(const std::string& message);
    void ResumeStory();

    ListenerId clickListener = 0;
    std::vector<ListenerId> adSubscriptions;
    /// The managers that hold the subscriptions of this enable.
    Handle<AdManager> subscribedAdManager;
    Handle<TimeManager> subscribedTimeManager;
    Handle<StoryPlayer> subscribedStoryPlayer;
    ListenerId dailyListener = 0;
    ListenerId nodeStartListener = 0;
    ListenerId adLoadedListener = 0;
};

}  // namespace Reelplot
