#pragma once

#include "story/hack_ui_config_data.h"

#include <string>

namespace Reelplot {

/// The settings of the lock-cracking game, one set for the whole run. They start at the built-in values and change
/// only when a game is given a node's settings; a setting that the node leaves absent keeps the last one applied.
/// Percent values are 0..100, angles 0..180 along the dial, times seconds of game time.
class HackUIConfigModel {
public:
    HackUIConfigModel() = delete;

    /// Overwrites each present field's setting, unchecked; an absent field (a null text) leaves its setting.
    static void ApplyConfig(const HackUIConfigData& data);

    static bool IsCountDown();
    static float CountDown();
    static int CountDownFontSize();
    static const std::string& CountDownHexColor();
    static float CriticalStartAngle();
    static float CriticalEndAngle();
    static float SuccessStartAngle();
    static float SuccessEndAngle();
    static float PointerRotationSpeed();
    static float SlideRailDisplayDuration();
    static float SlideRailDisplayCooldown();
    static float SlideRailDisplayWaitingTime();
    static float SlideRailInitialAngle();
    static bool SlideRailClickClose();
    static float SlideRailClickWaitingClose();
    static const std::string& ProgressBarTitle();
    static int ProgressBarTitleFontSize();
    static const std::string& ProgressBarTitleHexColor();
    static float ProgressBarInitialFill();
    static float NormalAddValue();
    static float CriticalAddValue();
    static float FailSubtractValue();
    static float FillRatePerSecond();
    /// Resource paths of the sounds; empty for none.
    static const std::string& ClickFailAudioClipPath();
    static const std::string& ClickSuccessAudioClipPath();
    static const std::string& ClickCriticalAudioClipPath();
    static const std::string& HackFailAudioClipPath();
    static const std::string& HackSuccessAudioClipPath();
    static float PosX();
    static float PosY();
    static float ZoomFactor();

private:
    struct Settings;
    static const Settings& Current();
};

}  // namespace Reelplot
