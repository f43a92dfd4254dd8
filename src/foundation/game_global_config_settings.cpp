/*
 * Gives the rest of the game read access to its global settings. Each accessor goes through
 * GlobalConfigState() to the one state object of the run and returns a single field as it stands,
 * without checking a range or combining it with another flag. Nothing is cached here, so a setting
 * changed in the state shows at the next call. No accessor waits for or checks loading: before a
 * document has been applied, callers get the defaults set in GameGlobalConfigState.
 */
#include "engine/base/run_state.h"
#include "foundation/game_global_config_state.h"

namespace Reelplot {

// Returns a mutable reference, so whoever applies settings through it writes to the same object
// the accessors below read.
GameGlobalConfigState& GlobalConfigState() {
    return RunState<GameGlobalConfigState>();
}

bool GameGlobalConfig::VideoAcc() {
    return GlobalConfigState().videoAcc;
}

bool GameGlobalConfig::VideoAccSecondTimeOnly() {
    return GlobalConfigState().videoAccSecondTimeOnly;
}

float GameGlobalConfig::VideoAccSecondSpeed() {
    return GlobalConfigState().videoAccSecondSpeed;
}

float GameGlobalConfig::VideoAccThirdSpeed() {
    return GlobalConfigState().videoAccThirdSpeed;
}

bool GameGlobalConfig::DeathAd() {
    return GlobalConfigState().deathAd;
}

::Reelplot::DeathAdType GameGlobalConfig::DeathAdType() {
    // The qualified return type names the enum in the namespace, not this method of the same name.
    return GlobalConfigState().deathAdType;
}

bool GameGlobalConfig::DisplayReVariable() {
    return GlobalConfigState().displayReVariable;
}

ReVariableDisPlayType GameGlobalConfig::DisplalyType() {
    return GlobalConfigState().displalyType;
}

bool GameGlobalConfig::IsAllDisplay() {
    return GlobalConfigState().isAllDisplay;
}

// Refers to the string inside the state, so a caller that keeps the reference sees later changes;
// copy it to hold on to one value. The default, "ffffff", has no leading '#'.
const std::string& GameGlobalConfig::FontColor() {
    return GlobalConfigState().fontColor;
}

float GameGlobalConfig::ResidentVariableYOffset() {
    return GlobalConfigState().residentVariableYOffset;
}

bool GameGlobalConfig::IsClickAcc() {
    return GlobalConfigState().isClickAcc;
}

float GameGlobalConfig::TypingSpeed() {
    return GlobalConfigState().typingSpeed;
}

float GameGlobalConfig::TypingSpeedAcc() {
    return GlobalConfigState().typingSpeedAcc;
}

float GameGlobalConfig::TextWaitTime() {
    return GlobalConfigState().textWaitTime;
}

bool GameGlobalConfig::IsClickVideoSkip() {
    return GlobalConfigState().isClickVideoSkip;
}

::Reelplot::DeathPage GameGlobalConfig::DeathPage() {
    return GlobalConfigState().deathPage;
}

// Independent of IsClickVideoSkip: each returns its own flag, and both start true, so a caller
// that needs the combination has to test both.
bool GameGlobalConfig::IsTwoClickSkipVideo() {
    return GlobalConfigState().isTwoClickSkipVideo;
}

bool GameGlobalConfig::IsRewardedAdButton() {
    return GlobalConfigState().isRewardedAdButton;
}

// Starts empty, as does the value list below. Nothing here ties their lengths together, so a
// caller pairing names with values by index has to check both sizes.
const std::vector<std::string>& GameGlobalConfig::RewardedAdVariableNameArr() {
    return GlobalConfigState().rewardedAdVariableNameArr;
}

const std::vector<float>& GameGlobalConfig::RewardedAdVariableAddValueArr() {
    return GlobalConfigState().rewardedAdVariableAddValueArr;
}

// Returned unclamped and -1 by default, so callers must be ready for a negative number.
int GameGlobalConfig::RewardedAdTimes() {
    return GlobalConfigState().rewardedAdTimes;
}

bool GameGlobalConfig::IsSkipVideoButton() {
    return GlobalConfigState().isSkipVideoButton;
}

bool GameGlobalConfig::IsOnlyVideoSkip() {
    return GlobalConfigState().isOnlyVideoSkip;
}

bool GameGlobalConfig::IsDialogVideoSkip() {
    return GlobalConfigState().isDialogVideoSkip;
}

bool GameGlobalConfig::IsSecondTimeSkip() {
    return GlobalConfigState().isSecondTimeSkip;
}

bool GameGlobalConfig::IsGoStraightToGame() {
    return GlobalConfigState().isGoStraightToGame;
}

bool GameGlobalConfig::TypingSfxEnabled() {
    return GlobalConfigState().typingSfxEnabled;
}

const std::string& GameGlobalConfig::TypingSfxPath() {
    return GlobalConfigState().typingSfxPath;
}

// A string of its own that merely starts equal to TypingSfxPath; changing one leaves the other
// alone.
const std::string& GameGlobalConfig::TypingAccSfxPath() {
    return GlobalConfigState().typingAccSfxPath;
}

float GameGlobalConfig::TypingSfxVolume() {
    return GlobalConfigState().typingSfxVolume;
}

float GameGlobalConfig::TypingSfxMinInterval() {
    return GlobalConfigState().typingSfxMinInterval;
}

bool GameGlobalConfig::IsButtonSE() {
    return GlobalConfigState().isButtonSE;
}

const std::string& GameGlobalConfig::ButtonSePath() {
    return GlobalConfigState().buttonSePath;
}

float GameGlobalConfig::ButtonSeVolume() {
    return GlobalConfigState().buttonSeVolume;
}

bool GameGlobalConfig::IsCurrencyRechargeEnabled() {
    return GlobalConfigState().isCurrencyRechargeEnabled;
}

// The list belongs to the state. Iterators and element references taken from it stop being valid
// if the list is refilled, so don't keep them across a reload.
const std::vector<GameGlobalConfig::CurrencyRechargeItemConfig>& GameGlobalConfig::CurrencyRechargeItems() {
    return GlobalConfigState().currencyRechargeItems;
}

bool GameGlobalConfig::IsCurrencyRechargeAuditMode() {
    return GlobalConfigState().isCurrencyRechargeAuditMode;
}

bool GameGlobalConfig::IsCurrencyAdRewardEnabled() {
    return GlobalConfigState().isCurrencyAdRewardEnabled;
}

// Also -1 by default and passed on as is; handle the negative case before comparing a count with
// it.
int GameGlobalConfig::CurrencyAdDailyMaxCount() {
    return GlobalConfigState().currencyAdDailyMaxCount;
}

int GameGlobalConfig::CurrencyAdRewardAmount() {
    return GlobalConfigState().currencyAdRewardAmount;
}

bool GameGlobalConfig::IsAutoNextNode() {
    return GlobalConfigState().isAutoNextNode;
}

bool GameGlobalConfig::IsButtonVibration() {
    return GlobalConfigState().isButtonVibration;
}

// Starts at 50 and is returned whatever IsButtonVibration says; the switch has to be tested
// separately.
int GameGlobalConfig::ButtonVibrationIntensity() {
    return GlobalConfigState().buttonVibrationIntensity;
}

int GameGlobalConfig::ButtonVibrationDurationMs() {
    return GlobalConfigState().buttonVibrationDurationMs;
}

bool GameGlobalConfig::LegacyAutoStopBgm() {
    return GlobalConfigState().legacyAutoStopBgm;
}

}  // namespace Reelplot
