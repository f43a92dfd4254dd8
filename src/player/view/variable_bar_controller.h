#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "story/variable_bar_entry.h"
#include "story/variable_effect.h"
#include "story/variable_value.h"

#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class VideoNode;

/// One story variable as a horizontal fill bar with a "name:value/maximum" label. A change of the variable (or of
/// the variable that gives its maximum) slides the fill, rolls the number and flashes and pulses the label.
class VariableBarController : public Component {
public:
    Handle<Text> variableText;
    Handle<Image> variableFilling;
    float fillAnimDuration = 0.35f;
    float numberRollDuration = 0.4f;
    Color valueIncreaseColor{0.2f, 1, 0.3f, 1};
    Color valueDecreaseColor{1, 0.35f, 0.2f, 1};
    float textFlashDuration = 0.6f;
    Color normalTextColor{1, 1, 1, 1};
    float textScalePeak = 1.25f;
    float textScaleDuration = 0.5f;
    float normalTextScale = 1;
    float lastActualValue = 0;
    float displayedValue = 0;
    RoutineHandle animCoroutine;

    /// Shows the entry's variable at once, without animation.
    void SetBar(const VariableBarEntry& entry);
    /// A node's single bar, as an entry with default offsets, scales and rotation.
    void SetBar(const VideoNode& videoNode);
    /// Empty before the first `SetBar`.
    const std::string& CurrentVariableName() const { return currentVariableName; }

    /// A number, else the value of the variable it names, else the bar variable's own maximum, else 0.
    float ResolveMaxValue(const std::string& maxOverride, const std::string& barVariableName) const;
    /// Whole numbers without decimals, anything else with exactly one.
    static std::string FormatValue(float value);

    void Start() override;
    void OnDestroy() override;

private:
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> shop);
    float ReadValue() const;
    void WriteLabel(float value, float maximum);
    void SetFill(float amount);
    void SetLabelLook(const Color& color, float scale);
    Routine AnimateChange(float startFill, float targetFill, float startValue, float value, float maximum,
                          bool increased);

    std::string currentVariableName;
    std::string currentMaxValueOverride;
    std::string currentMaxVariableName;
    bool listening = false;
};

}  // namespace Reelplot
