#pragma once

#include "economy/vip_config.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "story/variable_ports.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {
class ConfigManager;
}

namespace Reelplot::VIP {

/// The player's VIP level, earned by the number of successful ads in all: every ad that the ad manager reports as
/// successful counts one, and the level is the highest configured one whose requirement is reached. Each level may
/// grant daily rewards, claimable once per calendar day (the day turns at midnight) and once more after a level-up.
/// The story reads the level as "viplevel".
class VIPManager : public Component, public VipLevelOwner {
public:
    static constexpr std::string_view DefaultConfigPath = "GameProduceFiles/Configs/VIPConfig";
    static constexpr std::string_view PREF_TOTAL_AD_COUNT = "VIP_TotalAdCount";
    static constexpr std::string_view PREF_CURRENT_LEVEL = "VIP_CurrentLevel";
    static constexpr std::string_view PREF_LAST_CLAIM_DATE = "VIP_LastClaimDate";
    static constexpr std::string_view PREF_LAST_CLAIM_LEVEL = "VIP_LastClaimLevel";

    /// A document name or a resource path.
    std::string configFileName = "VIPConfig";
    std::string localConfigResourcePath = std::string(DefaultConfigPath);
    /// A reward text that starts with this pays gold.
    std::string currencyPrefix = "星屑币x";
    std::string currencyType = "gold";

    Event<int> OnVIPLevelUp;
    Event<> OnDailyRewardAvailable;
    Event<> OnDailyRewardClaimed;
    Event<> OnAdCountChanged;
    /// Once a document (not the default) is in use after the start-up load.
    Event<> OnVipConfigReady;

    /// The registered manager, else the one in the scene, else a new one.
    static VIPManager* Instance();

    bool IsVipConfigReady() const { return vipConfigLoadedFromServer; }
    /// Runs the start-up load again.
    void Initialize();
    /// Reads the document from what the configuration manager holds; true when one was applied.
    bool LoadConfig();

    int GetCurrentLevel() const { return currentVIPLevel; }
    int GetTotalAdCount() const { return totalAdCount; }
    std::vector<VIPLevelConfig> GetAllLevels() const;
    std::optional<VIPLevelConfig> GetCurrentLevelConfig() const;
    std::optional<VIPLevelConfig> GetNextLevelConfig() const;

    bool CanClaimDailyReward() const;
    void ClaimDailyReward();
    /// Sets the level the story asks for, within the configured ones; the count follows the level.
    void SetLevel(int newLevel);
    void CheckAndShowPanel();
    void CheckTodayRewardAndShowPopup();

    // VipLevelOwner
    int GetVipLevel() override { return GetCurrentLevel(); }
    void SetVipLevel(int level) override { SetLevel(level); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine InitializeRoutine();
    Routine ServerFirstLoad();
    bool ApplyConfigText(const std::string& text, std::string_view sourceTag);
    void InstallDefaultConfig();
    void LoadCounters();
    void SaveCounters();
    void SubscribeToAds();
    void UnsubscribeFromAds();
    void SubscribeToConfigManager();
    void HandleConfigFileLoaded(const std::string& fileName);
    void OnAdSuccess();
    void CheckLevelUp();
    void ApplyRewardText(const std::string& text);
    std::string DocumentName() const;
    std::string FallbackPath() const;
    static std::string NormaliseName(std::string_view name);

    std::optional<VIPConfig> vipConfig;
    int totalAdCount = 0;
    int currentVIPLevel = 0;
    std::string lastClaimDate;
    int lastClaimLevel = -1;
    bool vipConfigLoadedFromServer = false;
    bool isReloadingConfig = false;
    bool configReloadSubscribed = false;
    bool adsSubscribed = false;
    Handle<ConfigManager> cachedConfigManager;
    RoutineHandle initializeRoutine;
    bool duplicate = false;
};

}  // namespace Reelplot::VIP
