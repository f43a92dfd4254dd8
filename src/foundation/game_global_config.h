#pragma once

#include "foundation/death_ad_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// Where play goes after a death.
enum class DeathPage : std::int32_t { HOME = 0, CHECKPOINT = 1, GAME = 2, START_POINT = 3, RECENT_CHECKPOINT = 4 };

/// How resident variables are laid out.
enum class ReVariableDisPlayType : std::int32_t { HORIZONTAL = 0, VERTICAL = 1 };

/// One named entry of "GameFuncConfig": texts written for the authors, mostly "是" or "否".
struct FuncConfig {
    std::string name;
    std::optional<std::vector<std::string>> config;

    template <class Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("config", config);
    }
};

struct FuncConfigs {
    std::vector<FuncConfig> funcConfigs;

    template <class Fields>
    void Describe(Fields& f) {
        f("funcConfigs", funcConfigs);
    }
};

/// The game-wide switches of the story player, from the document "GameFuncConfig". Every setting has a default, so
/// the game runs with defaults until (or without) the document; a fresh copy announced by the configuration manager
/// is applied again. Other parts of the game only read them.
class GameGlobalConfig {
public:
    struct CurrencyRechargeItemConfig {
        int priceAmount = 0;
        int goldAmount = 0;
        std::string linkUrl;

        bool operator==(const CurrencyRechargeItemConfig&) const = default;
    };
    struct CurrencyRechargeTierJson {
        int price = 0;
        int gold = 0;
        std::optional<std::string> url;

        template <class Fields>
        void Describe(Fields& f) {
            f("price", price);
            f("gold", gold);
            f("url", url);
        }
    };
    struct CurrencyRechargeTierJsonRoot {
        std::vector<CurrencyRechargeTierJson> list;

        template <class Fields>
        void Describe(Fields& f) {
            f("list", list);
        }
    };

    /// Loads the settings once; without a configuration manager a later call tries again.
    static void Initialize();
    static bool IsInitialized();
    static void SetIsInitialized(bool initialized);

    static bool VideoAcc();
    static bool VideoAccSecondTimeOnly();
    static float VideoAccSecondSpeed();
    static float VideoAccThirdSpeed();
    static bool DeathAd();
    static ::Reelplot::DeathAdType DeathAdType();
    static bool DisplayReVariable();
    static ReVariableDisPlayType DisplalyType();
    static bool IsAllDisplay();
    /// Six lower-case hexadecimal digits.
    static const std::string& FontColor();
    static float ResidentVariableYOffset();
    static bool IsClickAcc();
    static float TypingSpeed();
    static float TypingSpeedAcc();
    static float TextWaitTime();
    static bool IsClickVideoSkip();
    static ::Reelplot::DeathPage DeathPage();
    static bool IsTwoClickSkipVideo();
    static bool IsRewardedAdButton();
    static const std::vector<std::string>& RewardedAdVariableNameArr();
    static const std::vector<float>& RewardedAdVariableAddValueArr();
    /// Below 0: no limit.
    static int RewardedAdTimes();
    static bool IsSkipVideoButton();
    static bool IsOnlyVideoSkip();
    static bool IsDialogVideoSkip();
    static bool IsSecondTimeSkip();
    static bool IsGoStraightToGame();
    static bool TypingSfxEnabled();
    static const std::string& TypingSfxPath();
    static const std::string& TypingAccSfxPath();
    static float TypingSfxVolume();
    static float TypingSfxMinInterval();
    static bool IsButtonSE();
    static const std::string& ButtonSePath();
    static float ButtonSeVolume();
    static bool IsCurrencyRechargeEnabled();
    static const std::vector<CurrencyRechargeItemConfig>& CurrencyRechargeItems();
    static bool IsCurrencyRechargeAuditMode();
    static bool IsCurrencyAdRewardEnabled();
    /// -1: no limit.
    static int CurrencyAdDailyMaxCount();
    static int CurrencyAdRewardAmount();
    static bool IsAutoNextNode();
    static bool IsButtonVibration();
    static int ButtonVibrationIntensity();
    static int ButtonVibrationDurationMs();
    static bool LegacyAutoStopBgm();

    static std::string NormalizeConfigName(std::string_view name);
};

}  // namespace Reelplot
