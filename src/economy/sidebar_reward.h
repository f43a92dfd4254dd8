#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

/// A one-time gift of gold for players who re-enter the game from a mini-game platform's sidebar. Only that
/// platform offers it: elsewhere its floating button stays hidden and its panel never opens.
///
/// One persistent instance, made on first use of `Instance` when the scene has none.
class SidebarRewardManager : public Component {
public:
    static constexpr std::string_view PlayerPrefsKeyClaimed = "SidebarReward_Claimed";

    int rewardGold = 50;
    std::string currencyType = "gold";
    Handle<GameObject> floatUI;
    Handle<GameObject> panelUI;

    static SidebarRewardManager* Instance();

    void OpenPanel();
    void ClosePanelSmooth();
    void ClaimReward();
    void RequestEnterSidebar();
    void UpdateFloatVisibility();
    bool HasClaimedOnce() const { return hasClaimed; }
    bool CanClaimNow() const { return !hasClaimed && eligibleToClaim; }
    int GetRewardAmount() const { return rewardGold; }

    // The platform's show notice; without that platform nothing makes a player eligible.
    void SubscribeOnShow() {}
    void UnsubscribeOnShow() {}
    void CheckIfFromSidebar(const std::string& /*scene*/) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine DeactivatePanelAfter(float seconds);

    bool hasClaimed = false;
    bool eligibleToClaim = false;
    bool duplicate = false;
};

/// The floating button that opens the sidebar reward's panel.
class SidebarRewardFloat : public Component {
public:
    /// The first button among its children when empty.
    Handle<Button> openButton;

    void Awake() override;
};

/// The sidebar reward's panel: the gift, the game's own name and icon, and one button that claims or explains.
class SidebarRewardPanel : public Component {
public:
    static constexpr std::string_view GAMEICONPATH = "GameProduceFiles/GameResources/GameIcons/icon";

    Handle<Text> titleText;
    Handle<Text> rewardText;
    Handle<Text> buttonText;
    Handle<Button> primaryButton;
    Handle<Button> closeButton;
    Handle<Text> cTwoTitle;
    Handle<Image> cTwoIcon;
    Handle<Text> cTwoGamename;
    Handle<SidebarRewardManager> manager;

    void Bind(SidebarRewardManager& rewardManager);
    void RefreshState();
    /// The build's game name, else the product name.
    static std::string GetGameName();

    void Awake() override;
    void Start() override;

private:
    void WireButtons();
    void OnPrimaryClicked();
    void OnCloseClicked();
};

}  // namespace Reelplot
