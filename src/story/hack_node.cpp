/*
 * Turns a mini-game node's authored fields into what the story flow needs: whether the node may
 * run, where a win or a loss leads, and the settings record for the mini-game's panel. Conditions
 * and effects go to shared helpers together with the caller's variable manager, so the node keeps
 * no play state of its own. The const methods can be called in any order; construction runs the
 * reset first.
 */
#include "story/hack_node.h"

#include "story/node_conditions.h"

namespace Reelplot {

HackNode::HackNode() {
    // Inside a constructor this call resolves to this class's own version. The title is set
    // afterwards so that the reset cannot replace it.
    Initialize();
    title = "Hack 节点";
}

void HackNode::Initialize() {
    BaseNode::Initialize();
    showEarly = true;
    conditions.clear();
    effects.clear();
}

// An inactive node answers false before its conditions are looked at.
bool HackNode::CheckConditions(VariableManager* variableManager) const {
    return isActive && AllConditionsHold(conditions, variableManager);
}

void HackNode::ApplyEffects(VariableManager* variableManager) const {
    ApplyEachEffect(effects, variableManager);
}

std::optional<std::string> HackNode::SuccessNodeId() const {
    if (nextNodeIds.empty())
        return std::nullopt;
    return nextNodeIds[0];
}

// With one successor, say {"a"}, a win leads to "a" and a loss leads nowhere.
std::optional<std::string> HackNode::FailNodeId() const {
    if (nextNodeIds.size() < 2)
        return std::nullopt;
    return nextNodeIds[1];
}

HackUIConfigData HackNode::ToHackUIConfigData() const {
    // Numbers and flags are wrapped as present values, so a 0 or false is handed over as a
    // setting, not as an absence. The designated initialisers must follow the record's declaration
    // order.
    return HackUIConfigData{
        .IsCountDown = isCountDown,
        .CountDown = countDown,
        .CountDownFontSize = countDownFontSize,
        // An absent text stays absent: the mini-game keeps the setting it has.
        .CountDownHexColor = countDownHexColor,
        .CriticalStartAngle = criticalStartAngle,
        .CriticalEndAngle = criticalEndAngle,
        .SuccessStartAngle = successStartAngle,
        .SuccessEndAngle = successEndAngle,
        .PointerRotationSpeed = pointerRotationSpeed,
        .SlideRailDisplayDuration = slideRailDisplayDuration,
        .SlideRailDisplayCooldown = slideRailDisplayCooldown,
        .SlideRailDisplayWaitingTime = slideRailDisplayWaitingTime,
        .SlideRailInitialAngle = slideRailInitialAngle,
        .SlideRailClickClose = slideRailClickClose,
        .SlideRailClickWaitingClose = slideRailClickWaitingClose,
        .ProgressBarTitle = progressBarTitle,
        .ProgressBarTitleFontSize = progressBarTitleFontSize,
        .ProgressBarTitleHexColor = progressBarTitleHexColor,
        .ProgressBarInitialFill = progressBarInitialFill,
        .NormalAddValue = normalAddValue,
        .CriticalAddValue = criticalAddValue,
        .FailSubtractValue = failSubtractValue,
        .FillRatePerSecond = fillRatePerSecond,
        .ClickFailAudioClipPath = clickFailAudioClipPath,
        .ClickSuccessAudioClipPath = clickSuccessAudioClipPath,
        .ClickCriticalAudioClipPath = clickCriticalAudioClipPath,
        .HackFailAudioClipPath = hackFailAudioClipPath,
        .HackSuccessAudioClipPath = hackSuccessAudioClipPath,
        .PosX = posX,
        .PosY = posY,
        .ZoomFactor = zoomFactor,
    };
}

}  // namespace Reelplot
