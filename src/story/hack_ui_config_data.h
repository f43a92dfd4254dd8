/*
 * Carries mini-game settings in which "not given" differs from zero, false or empty text, because
 * each field is optional. The node's conversion fills it by designated initialisers, so the
 * fields' order here must match the order there.
 */
#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// The settings of the lock-cracking mini-game. A field left empty keeps the mini-game's current setting when the
/// record is applied.
struct HackUIConfigData {
    std::optional<bool> IsCountDown;
    std::optional<float> CountDown;
    std::optional<int> CountDownFontSize;
    std::optional<std::string> CountDownHexColor;
    // Degrees. With the node's defaults the critical zone, 60 to 120, lies inside the success
    // zone, 0 to 180.
    std::optional<float> CriticalStartAngle;
    std::optional<float> CriticalEndAngle;
    std::optional<float> SuccessStartAngle;
    std::optional<float> SuccessEndAngle;
    std::optional<float> PointerRotationSpeed;
    std::optional<float> SlideRailDisplayDuration;
    std::optional<float> SlideRailDisplayCooldown;
    std::optional<float> SlideRailDisplayWaitingTime;
    std::optional<float> SlideRailInitialAngle;
    std::optional<bool> SlideRailClickClose;
    std::optional<float> SlideRailClickWaitingClose;
    std::optional<std::string> ProgressBarTitle;
    std::optional<int> ProgressBarTitleFontSize;
    std::optional<std::string> ProgressBarTitleHexColor;
    std::optional<float> ProgressBarInitialFill;
    std::optional<float> NormalAddValue;
    std::optional<float> CriticalAddValue;
    std::optional<float> FailSubtractValue;
    std::optional<float> FillRatePerSecond;
    // The sound paths are optional in the node as well, so those a document leaves out arrive here
    // absent.
    std::optional<std::string> ClickFailAudioClipPath;
    std::optional<std::string> ClickSuccessAudioClipPath;
    std::optional<std::string> ClickCriticalAudioClipPath;
    std::optional<std::string> HackFailAudioClipPath;
    std::optional<std::string> HackSuccessAudioClipPath;
    std::optional<float> PosX;
    std::optional<float> PosY;
    std::optional<float> ZoomFactor;
};

}  // namespace Reelplot
