/*
 * Draws one story variable as a fill and a label, and animates both when the store reports a
 * change. `SetBar` picks the variable and its maximum and shows them at once; `OnVariableChanged`
 * then rereads the store and hands start and end values to `AnimateChange`, which moves the bar
 * frame by frame. `displayedValue` is the number on screen and `lastActualValue` the last one
 * read, so they differ while a roll runs. At most one animation is meant to run: each new one,
 * `SetBar` and `OnDestroy` first stop the one held in `animCoroutine`.
 */
#include "player/view/variable_bar_controller.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/html_color.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "story/video_node.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

// Makes a number of each kind of value: true gives 1, the text "12.5" gives 12.5, and text that is
// no number gives 0.
float ToFloat(const VariableValue& value) {
    if (value.IsBool())
        return value.AsBool() ? 1.0f : 0.0f;
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsText())
        return ParseFloat(value.AsText()).value_or(0.0f);
    return 0;
}

/// 1 at both ends, `peak` at 30 % of the way, straight lines between.
float PulseScale(float progress, float peak) {
    if (progress <= 0.3f)
        return 1 + (peak - 1) * (progress / 0.3f);
    return peak + (1 - peak) * ((progress - 0.3f) / 0.7f);
}

float EaseOutQuad(float t) {
    // The clamp lets a short track rest at its end while a longer one still runs: 0.5 s into a
    // 0.35 s fill counts as 1. Halfway, at 0.5, the result is already 0.75.
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void VariableBarController::SetBar(const VariableBarEntry& entry) {
    // A running animation would overwrite the new bar on its next frame.
    if (animCoroutine)
        StopRoutine(animCoroutine);
    animCoroutine = {};
    currentVariableName = entry.variableName;
    currentMaxValueOverride = entry.maxValueOverride;
    // Set only when the override is not a number: "100" leaves it empty, while "maxHealth" is kept
    // so that a change of that variable also moves the bar.
    currentMaxVariableName =
        !currentMaxValueOverride.empty() && !ParseFloat(currentMaxValueOverride) ? currentMaxValueOverride : "";

    const float value = ReadValue();
    const float maximum = ResolveMaxValue(currentMaxValueOverride, currentVariableName);
    lastActualValue = value;
    displayedValue = value;
    // Only the fill is limited to 0..1. A value of 120 with a maximum of 100 fills the bar, and
    // the label still says 120/100. A maximum of 0 or less gives an empty bar instead of a
    // division.
    SetFill(maximum > 0 ? std::clamp(value / maximum, 0.0f, 1.0f) : 0.0f);
    WriteLabel(value, maximum);
    SetLabelLook(normalTextColor, normalTextScale);
    // An empty or unreadable colour leaves the image's present colour.
    if (variableFilling && !entry.variableBarColor.empty())
        if (const std::optional<Color> color = ParseHtmlColor(entry.variableBarColor))
            variableFilling->SetColor(*color);
}

void VariableBarController::SetBar(const VideoNode& videoNode) {
    VariableBarEntry entry;
    entry.variableName = videoNode.variableBarName;
    entry.variableBarColor = videoNode.variableBarColor;
    entry.variableBarPosition = videoNode.variableBarPosition;
    entry.maxValueOverride = videoNode.variableBarMax;
    SetBar(entry);
}

float VariableBarController::ResolveMaxValue(const std::string& maxOverride, const std::string& barVariableName) const {
    if (const std::optional<float> number = ParseFloat(maxOverride))
        return *number;
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return 0;
    if (!maxOverride.empty()) {
        const VariableValue named = variables->GetVariable(maxOverride);
        // A name the store does not know, or one whose text is no number, falls through to the bar
        // variable's own maximum.
        if (!named.IsNothing())
            if (const std::optional<float> number = ParseFloat(named.Text()))
                return *number;
    }
    if (const VariableManager::Definition definition = variables->FindVariableData(barVariableName))
        return variables->GetResolvedMaxValue(definition.get());
    return 0;
}

std::string VariableBarController::FormatValue(float value) {
    // 12 is written as "12" and 12.34 as "12.3".
    if (ApproximatelyEqual(value, std::floor(value)))
        return FormatFixed(std::nearbyint(value), 0);
    return FormatFixed(value, 1);
}

void VariableBarController::Start() {
    if (variableText) {
        // The look set up in the scene becomes the rest state that each flash and pulse returns
        // to. Only the x scale is read, since `SetLabelLook` applies one factor to both axes.
        normalTextColor = variableText->GetColor();
        normalTextScale = variableText->Object().Transform().LocalScale().x;
    }
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->OnVariableChanged.Add(this, &VariableBarController::OnVariableChanged);
        listening = true;
    }
}

void VariableBarController::OnDestroy() {
    if (animCoroutine)
        StopRoutine(animCoroutine);
    animCoroutine = {};
    if (listening)
        if (VariableManager* variables = VariableManager::Instance())
            variables->OnVariableChanged.Remove(this, &VariableBarController::OnVariableChanged);
    listening = false;
}

void VariableBarController::OnVariableChanged(std::string name, VariableValue /*oldValue*/, VariableValue /*newValue*/,
                                              std::optional<VariableEffectOperation> /*operation*/,
                                              std::optional<bool> /*shop*/) {
    // An empty name means that nothing is bound, so it must not match an event.
    const bool ours = !currentVariableName.empty() && name == currentVariableName;
    const bool ofMaximum = !currentMaxVariableName.empty() && name == currentMaxVariableName;
    if (!ours && !ofMaximum)
        return;
    // The event's own values are not used: the bar shows what the store holds now, bounds applied.
    const float value = ReadValue();
    const float maximum = ResolveMaxValue(currentMaxValueOverride, currentVariableName);
    const float quotient = maximum > 0 ? value / maximum : 0.0f;
    const float targetFill = quotient < 0 ? 0.0f : std::min(quotient, 1.0f);
    // Compared with the last value read, not with the number on screen. If a roll from 10 to 50
    // has reached 30 when 40 arrives, the number still climbs, but the flash is that of a
    // decrease.
    const bool increased = value > lastActualValue;
    lastActualValue = value;
    // Starting from what is on screen now keeps the bar from jumping when a change interrupts an
    // earlier animation.
    const float startFill = variableFilling ? variableFilling->FillAmount() : 0.0f;
    const float startValue = displayedValue;
    if (animCoroutine)
        StopRoutine(animCoroutine);
    animCoroutine = {};
    if (Object().ActiveInHierarchy())
        animCoroutine = StartRoutine(AnimateChange(startFill, targetFill, startValue, value, maximum, increased));
}

Routine VariableBarController::AnimateChange(float startFill, float targetFill, float startValue, float value,
                                             float maximum, bool increased) {
    // The longest track sets the length; with the default durations that is the flash, 0.6 s.
    const float duration = std::max({fillAnimDuration, numberRollDuration, textFlashDuration, textScaleDuration});
    const Color flash = increased ? valueIncreaseColor : valueDecreaseColor;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time().deltaTime;
        SetFill(startFill + (targetFill - startFill) * EaseOutQuad(elapsed / fillAnimDuration));
        displayedValue = startValue + (value - startValue) * EaseOutQuad(elapsed / numberRollDuration);
        WriteLabel(displayedValue, maximum);
        const Color color = elapsed < textFlashDuration
                                ? Color::Lerp(flash, normalTextColor, elapsed / textFlashDuration)
                                : normalTextColor;
        const float scale = elapsed < textScaleDuration
                                ? PulseScale(elapsed / textScaleDuration, textScalePeak) * normalTextScale
                                : normalTextScale;
        SetLabelLook(color, scale);
        co_await NextFrame();
    }
    // Sets the exact end state. With all durations at 0 the loop never runs, and these lines alone
    // show the new value.
    SetFill(targetFill);
    displayedValue = value;
    WriteLabel(value, maximum);
    SetLabelLook(normalTextColor, normalTextScale);
    animCoroutine = {};
}

float VariableBarController::ReadValue() const {
    VariableManager* variables = VariableManager::Instance();
    return variables && !currentVariableName.empty() ? ToFloat(variables->GetVariable(currentVariableName)) : 0.0f;
}

void VariableBarController::WriteLabel(float value, float maximum) {
    if (variableText)
        variableText->SetText(currentVariableName + ":" + FormatValue(value) + "/" + FormatValue(maximum));
}

void VariableBarController::SetFill(float amount) {
    if (!variableFilling)
        return;
    // Set on each call, so the bar does not depend on how the image was configured in the scene.
    variableFilling->SetType(Image::Type::Filled);
    variableFilling->SetFillMethod(FillMethod::Horizontal);
    variableFilling->SetFillAmount(amount);
}

void VariableBarController::SetLabelLook(const Color& color, float scale) {
    if (!variableText)
        return;
    variableText->SetColor(color);
    variableText->Object().Transform().SetLocalScale({scale, scale});
}

}  // namespace Reelplot
