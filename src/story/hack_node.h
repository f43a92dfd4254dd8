#pragma once

#include "story/base_node.h"
#include "story/hack_ui_config_data.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// The lock-cracking mini-game. Its successors are positional: the first entry of `nextNodeIds` follows a win,
/// the second a loss.
class HackNode final : public BaseNode {
public:
    /// The mini-game opens as soon as its clip plays.
    bool showEarly = true;
    std::vector<VariableCondition> conditions;
    /// Applied when the mini-game is won.
    std::vector<VariableEffect> effects;
    /// The mini-game has a time limit of `countDown` seconds.
    bool isCountDown = true;
    float countDown = 100;
    int countDownFontSize = 24;
    /// Six hexadecimal RGB digits. The texts handed to the mini-game are absent when a document gives null, so that
    /// the mini-game keeps what it shows.
    std::optional<std::string> countDownHexColor = "FFFFFF";
    /// The dial's zones, in degrees.
    float criticalStartAngle = 60;
    float criticalEndAngle = 120;
    float successStartAngle = 0;
    float successEndAngle = 180;
    /// Degrees per second.
    float pointerRotationSpeed = 60;
    /// Seconds the slide rail stays, before it can show again, and before it first shows.
    float slideRailDisplayDuration = 5;
    float slideRailDisplayCooldown = 2;
    float slideRailDisplayWaitingTime = 3;
    /// Degrees.
    float slideRailInitialAngle = 3;
    /// A tap closes the slide rail, `slideRailClickWaitingClose` seconds later.
    bool slideRailClickClose = true;
    float slideRailClickWaitingClose = 0.2f;
    std::optional<std::string> progressBarTitle = std::string();
    int progressBarTitleFontSize = 24;
    std::optional<std::string> progressBarTitleHexColor = "FFFFFF";
    float progressBarInitialFill = 0;
    /// Fill added by a hit in the success zone and in the critical zone, and taken by a miss.
    float normalAddValue = 10;
    float criticalAddValue = 25;
    float failSubtractValue = 10;
    float fillRatePerSecond = 20;
    std::optional<std::string> clickFailAudioClipPath;
    std::optional<std::string> clickSuccessAudioClipPath;
    std::optional<std::string> clickCriticalAudioClipPath;
    std::optional<std::string> hackFailAudioClipPath;
    std::optional<std::string> hackSuccessAudioClipPath;
    /// The panel's position and scale.
    float posX = 0;
    float posY = 0;
    float zoomFactor = 1;

    HackNode();

    void Initialize() override;

    /// False while inactive; otherwise whether every condition holds.
    bool CheckConditions(VariableManager* variableManager) const;
    void ApplyEffects(VariableManager* variableManager) const;

    /// The node after a win, and after a loss.
    std::optional<std::string> SuccessNodeId() const;
    std::optional<std::string> FailNodeId() const;

    /// The mini-game's settings, every one of them given.
    HackUIConfigData ToHackUIConfigData() const;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("showEarly", showEarly);
        f("conditions", conditions);
        f("effects", effects);
        f("isCountDown", isCountDown);
        f("countDown", countDown);
        f("countDownFontSize", countDownFontSize);
        f("countDownHexColor", countDownHexColor);
        f("criticalStartAngle", criticalStartAngle);
        f("criticalEndAngle", criticalEndAngle);
        f("successStartAngle", successStartAngle);
        f("successEndAngle", successEndAngle);
        f("pointerRotationSpeed", pointerRotationSpeed);
        f("slideRailDisplayDuration", slideRailDisplayDuration);
        f("slideRailDisplayCooldown", slideRailDisplayCooldown);
        f("slideRailDisplayWaitingTime", slideRailDisplayWaitingTime);
        f("slideRailInitialAngle", slideRailInitialAngle);
        f("slideRailClickClose", slideRailClickClose);
        f("slideRailClickWaitingClose", slideRailClickWaitingClose);
        f("progressBarTitle", progressBarTitle);
        f("progressBarTitleFontSize", progressBarTitleFontSize);
        f("progressBarTitleHexColor", progressBarTitleHexColor);
        f("progressBarInitialFill", progressBarInitialFill);
        f("normalAddValue", normalAddValue);
        f("criticalAddValue", criticalAddValue);
        f("failSubtractValue", failSubtractValue);
        f("fillRatePerSecond", fillRatePerSecond);
        f("clickFailAudioClipPath", clickFailAudioClipPath);
        f("clickSuccessAudioClipPath", clickSuccessAudioClipPath);
        f("clickCriticalAudioClipPath", clickCriticalAudioClipPath);
        f("hackFailAudioClipPath", hackFailAudioClipPath);
        f("hackSuccessAudioClipPath", hackSuccessAudioClipPath);
        f("posX", posX);
        f("posY", posY);
        f("zoomFactor", zoomFactor);
    }
};

}  // namespace Reelplot
