#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/variable_data.h"
#include "story/variable_effect.h"
#include "story/variable_value.h"

#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// One resident variable on the in-play screen: icon, name and value. It keeps itself current through the variable
/// store's change event, and flashes and pulses its value on each change.
class ResidentVariableUI : public Component {
public:
    /// Found as the image on the first child of the first child when not set.
    Handle<Image> variableIcon;
    /// Found as the text on the second child when not set.
    Handle<Text> variableNameText;
    /// Found as the text on the third child when not set.
    Handle<Text> currentValueText;
    SpriteRef defaultIcon;
    Color valueIncreaseColor{0.2f, 1, 0.3f, 1};
    Color valueDecreaseColor{1, 0.35f, 0.2f, 1};
    float textFlashDuration = 0.5f;
    float textScalePeak = 1.2f;
    float textScaleDuration = 0.4f;
    std::string variableName;
    std::shared_ptr<VariableData> variableData;
    Color normalValueTextColor{1, 1, 1, 1};
    float normalValueTextScale = 1;
    RoutineHandle valueChangeEffectCoroutine;

    static constexpr float TextValueFontSize = 42;

    void Initialize(const std::string& varName, std::shared_ptr<VariableData> varData);
    void UpdateDisplay();
    void ApplyResidentDisplayMode();
    void SetVariableIcon();
    void SetVariableIcon(const std::string& variableName);
    /// Six hex digits, with or without "#"; anything else gives white.
    void SetTextColor(const std::string& fontColor);
    void SetFontSize(int fontSize);
    const std::string& GetVariableName() const { return variableName; }
    std::shared_ptr<VariableData> GetVariableData() const { return variableData; }

    /// "0" for nothing, "是"/"否", integer digits, floats with one decimal, texts as they are.
    static std::string FormatValue(const VariableValue& value);
    static Color ParseFontColor(const std::string& fontColor);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> shop);
    std::shared_ptr<VariableData> Definition() const;
    std::string ValueText(const VariableValue& value, const VariableData* definition) const;
    void RefreshContentSizeFitters();
    Routine RefreshLayoutNextFrame();
    Routine ValueChangeEffect(bool increased);

    bool listening = false;
};

}  // namespace Reelplot
