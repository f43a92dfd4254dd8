/*
 * Holds the run's settings together with the bookkeeping of how they are loaded. Every plain
 * setting has an initial value, so a fresh state can be read before any document arrives.
 * SetAllConfigs then overwrites fields in place, and GlobalConfigState() hands out the object for
 * both reading and writing.
 */
#pragma once

#include "engine/base/handle.h"
#include "foundation/game_global_config.h"

namespace Reelplot {

// A forward declaration, as this header only names the type as the argument of a Handle.
class ConfigManager;

/// The settings of this run, with their defaults.
struct GameGlobalConfigState {
    bool videoAcc = true;
    bool videoAccSecondTimeOnly = false;
    float videoAccSecondSpeed = 1.5f;
    float videoAccThirdSpeed = 3;
    bool deathAd = true;
    DeathAdType deathAdType = DeathAdType::Rewarded;
    bool displayReVariable = true;
    ReVariableDisPlayType displalyType = ReVariableDisPlayType::HORIZONTAL;
    bool isAllDisplay = false;
    std::string fontColor = "ffffff";
    float residentVariableYOffset = 0;
    bool isClickAcc = true;
    float typingSpeed = 0.1f;
    float typingSpeedAcc = 0.05f;
    float textWaitTime = 0;
    bool isClickVideoSkip = true;
    DeathPage deathPage = DeathPage::GAME;
    bool isTwoClickSkipVideo = true;
    bool isRewardedAdButton = false;
    std::vector<std::string> rewardedAdVariableNameArr;
    std::vector<float> rewardedAdVariableAddValueArr;
    int rewardedAdTimes = -1;
    bool isSkipVideoButton = false;
    bool isOnlyVideoSkip = false;
    bool isDialogVideoSkip = false;
    bool isSecondTimeSkip = false;
    bool isGoStraightToGame = true;
    bool typingSfxEnabled = true;
    std::string typingSfxPath = "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/typingSound";
    // Copies the path above during construction, so typingSfxPath must stay declared first:
    // members are initialised in declaration order. Later changes to typingSfxPath do not carry
    // over.
    std::string typingAccSfxPath = typingSfxPath;
    float typingSfxVolume = 0.5f;
    float typingSfxMinInterval = 0.03f;
    bool isButtonSE = false;
    std::string buttonSePath = "Audio/UI/Notion_01";
    float buttonSeVolume = 0.6f;
    bool isCurrencyRechargeEnabled = false;
    std::vector<GameGlobalConfig::CurrencyRechargeItemConfig> currencyRechargeItems;
    bool isCurrencyRechargeAuditMode = false;
    bool isCurrencyAdRewardEnabled = true;
    int currencyAdDailyMaxCount = -1;
    int currencyAdRewardAmount = 5;
    bool isAutoNextNode = false;
    bool isButtonVibration = false;
    int buttonVibrationIntensity = 50;
    int buttonVibrationDurationMs = 100;
    bool legacyAutoStopBgm = false;

    // Empty is distinct from holding a document without entries.
    std::optional<FuncConfigs> funcConfigs;
    bool isInitialized = false;
    // Kept with the settings rather than in a static, so a new state starts unsubscribed, with no
    // request or reload under way.
    bool configReloadSubscribed = false;
    bool isRequestingFuncConfig = false;
    bool isReloadingConfig = false;
    Handle<ConfigManager> cachedConfigManager;
};

GameGlobalConfigState& GlobalConfigState();

/// Applies a parsed document to the settings, entry by entry. Throws `std::out_of_range` where the document is too
/// short for what is read by position; the settings read before that point stay applied.
void SetAllConfigs(GameGlobalConfigState& state, const FuncConfigs& document);

}  // namespace Reelplot
