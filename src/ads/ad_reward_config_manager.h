#pragma once

#include "ads/ad_reward_config.h"
#include "engine/scene/component.h"

#include <optional>
#include <string_view>

namespace Reelplot {

/// The gold each kind of ad would grant, from the built-in document "Config/ad_reward_config", with fixed amounts
/// where it is missing, unreadable or silent.
///
/// A single persistent instance: `Instance` finds it, else makes it on an object of its own.
class AdRewardConfigManager : public Component {
public:
    static constexpr std::string_view ConfigResourcePath = "Config/ad_reward_config";

    static AdRewardConfigManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    int GetRewardAdGold() const;
    int GetSplashAdGold() const;
    int GetFullScreenAdGold() const;
    int GetEditorModeGold() const;
    bool IsInitialized() const { return isInitialized; }
    void ReloadConfig();

private:
    void LoadConfig();
    static AdRewardConfig Defaults();

    std::optional<AdRewardConfig> config;
    bool isInitialized = false;
};

}  // namespace Reelplot
