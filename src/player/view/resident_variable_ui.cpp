/*
 * Shows one story variable as an entry of icon, name and value, and keeps it up to date.
 * Initialize binds the entry to a variable name, joins the manager's change event, fills the texts
 * and then applies the display mode, which also sets the icon. A later change to that variable
 * reads its definition again, repeats those steps and makes the value flash and pulse. The effect
 * returns to a normal colour and scale kept in the entry, so whatever changes the look for good
 * must update those too. Since sizes follow the text, a refresh also rebuilds the layout around
 * the entry.
 */
#include "player/view/resident_variable_ui.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cctype>

namespace Reelplot {

namespace {

// An empty result means the value cannot be compared as a number; OnVariableChanged then treats
// the change as a rise. Kinds other than int and float are read through their text.
std::optional<float> ReadNumber(const VariableValue& value) {
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsNothing())
        return std::nullopt;
    return ParseFloat(value.Text());
}

// Climbs from 1 to the peak in the first 30 percent and falls back to 1 in the rest. With a peak
// of 1.5, progress 0.15 gives 1.25, 0.3 gives 1.5 and 0.65 gives 1.25 again. Both branches meet at
// the peak, so there is no jump.
float PulseScale(float progress, float peak) {
    if (progress <= 0.3f)
        return 1 + (peak - 1) * (progress / 0.3f);
    return peak + (1 - peak) * ((progress - 0.3f) / 0.7f);
}

// Null when the parent has too few children or the child lacks the component. The index must not
// be negative.
template <class T>
T* OnChild(GameObject& parent, int index) {
    return index < parent.ChildCount() ? parent.Child(index).GetComponent<T>() : nullptr;
}

void SetShown(Graphic* graphic, bool shown) {
    if (graphic)
        graphic->Object().SetActive(shown);
}

}  // namespace

void ResidentVariableUI::Awake() {
    GameObject& entry = Object();
    // A part that is already assigned is kept. Otherwise it is found by position: the icon is the
    // first child of the first child, the name the second child and the value the third, so
    // reordering the children breaks this look-up.
    if (!variableIcon && entry.ChildCount() > 0)
        variableIcon = OnChild<Image>(entry.Child(0), 0);
    if (!variableNameText)
        variableNameText = OnChild<Text>(entry, 1);
    if (!currentValueText)
        currentValueText = OnChild<Text>(entry, 2);
}

void ResidentVariableUI::Start() {
    SetTextColor(GameGlobalConfig::FontColor());
    if (currentValueText) {
        normalValueTextColor = currentValueText->GetColor();
        // Only x is read, and the effect applies it to both axes, so the label is expected to be
        // scaled evenly.
        normalValueTextScale = currentValueText->Object().Transform().LocalScale().x;
    }
}

// The manager's event refers to this object, so the handler has to be taken off before the object
// goes.
void ResidentVariableUI::OnDestroy() {
    if (valueChangeEffectCoroutine)
        StopRoutine(valueChangeEffectCoroutine);
    valueChangeEffectCoroutine = {};
    if (listening)
        if (VariableManager* variables = VariableManager::Instance())
            variables->OnVariableChanged.Remove(this, &ResidentVariableUI::OnVariableChanged);
    listening = false;
}

// May be called again for another variable: the flag prevents a second subscription, and the
// handler compares against the current variableName. Without a definition passed in, one is looked
// up by name when needed.
void ResidentVariableUI::Initialize(const std::string& varName, std::shared_ptr<VariableData> varData) {
    variableName = varName;
    variableData = std::move(varData);
    if (VariableManager* variables = VariableManager::Instance(); variables && !listening) {
        variables->OnVariableChanged.Add(this, &ResidentVariableUI::OnVariableChanged);
        listening = true;
    }
    UpdateDisplay();
    ApplyResidentDisplayMode();
}

// Prefers the stored definition. One found by name is returned but not stored, and the result is
// null when there is no manager.
std::shared_ptr<VariableData> ResidentVariableUI::Definition() const {
    if (variableData)
        return variableData;
    VariableManager* variables = VariableManager::Instance();
    return variables ? variables->FindVariableData(variableName) : nullptr;
}

// A missing value reads as "0", and floats keep one decimal, so 3.14 becomes "3.1" while the
// integer 3 stays "3".
std::string ResidentVariableUI::FormatValue(const VariableValue& value) {
    if (value.IsNothing())
        return "0";
    if (value.IsBool())
        return value.AsBool() ? "是" : "否";
    if (value.IsInt())
        return FormatInt(value.AsInt());
    if (value.IsFloat())
        return FormatFixed(value.AsFloat(), 1);
    return value.Text();
}

std::string ResidentVariableUI::ValueText(const VariableValue& value, const VariableData* definition) const {
    // A text variable may name another variable, whose value it then stands for.
    if (definition && definition->type == VariableType::String && value.IsText() && !value.AsText().empty() &&
        value.AsText() != variableName) {
        // Only one step is followed, since the named value goes to FormatValue and not back here;
        // two variables that name each other therefore cannot loop. If a text holds "rank" and
        // rank is 3, "3" is shown; if rank has no value, the word "rank" itself is.
        VariableManager* variables = VariableManager::Instance();
        const VariableValue named = variables ? variables->GetVariable(value.AsText()) : VariableValue();
        return named.IsNothing() ? value.AsText() : FormatValue(named);
    }
    return FormatValue(value);
}

void ResidentVariableUI::UpdateDisplay() {
    if (variableName.empty())
        return;
    VariableManager* variables = VariableManager::Instance();
    const VariableValue value = variables ? variables->GetVariable(variableName) : VariableValue();
    const std::shared_ptr<VariableData> definition = Definition();
    std::string valueText = ValueText(value, definition.get());
    const std::string maximumText =
        definition && variables ? FormatFixed(variables->GetResolvedMaxValue(definition.get()), 1) : "0";
    const std::string shownName = definition && !definition->displayName.empty() ? definition->displayName
                                                                                   : variableName;
    const bool isText = definition && definition->type == VariableType::String;

    if (variableNameText)
        variableNameText->SetText(shownName);
    if (currentValueText) {
        // An integer 7 with a maximum of 10 shows as "7/10.0", because the maximum is formatted
        // with one decimal. Text variables have no maximum to show.
        if (!isText && GameGlobalConfig::IsAllDisplay())
            valueText += "/" + maximumText;
        currentValueText->SetText(valueText);
        // Set again at each update, so on a text variable a value size given through SetFontSize
        // lasts until the next one.
        if (isText)
            currentValueText->SetFontSize(TextValueFontSize);
    }
    RefreshContentSizeFitters();
}

void ResidentVariableUI::ApplyResidentDisplayMode() {
    const std::shared_ptr<VariableData> definition = Definition();
    // Without a definition both icon and name are shown. The value is shown in each mode.
    const ResidentDisplayMode mode = definition ? definition->residentDisplayMode : ResidentDisplayMode::IconAndName;
    const bool showIcon = mode != ResidentDisplayMode::NameOnly;
    const bool showName = mode != ResidentDisplayMode::IconOnly;
    SetShown(variableIcon.Get(), showIcon);
    SetShown(variableNameText.Get(), showName);
    SetShown(currentValueText.Get(), true);
    // When the icon is hidden the default goes back in, so that a picture from an earlier mode
    // does not linger.
    if (showIcon)
        SetVariableIcon();
    else if (variableIcon && defaultIcon)
        variableIcon->SetSprite(*defaultIcon);
}

void ResidentVariableUI::SetVariableIcon(const std::string& /*variableName*/) {
    SetVariableIcon();
}

void ResidentVariableUI::SetVariableIcon() {
    if (!variableIcon)
        return;
    VariableManager* variables = VariableManager::Instance();
    // The definition is asked for only when there is a manager, so past the next check both exist
    // and variables can be used without another test.
    const std::shared_ptr<VariableData> definition = variables ? Definition() : nullptr;
    if (!definition) {
        if (defaultIcon)
            variableIcon->SetSprite(*defaultIcon);
        return;
    }
    const SpriteRef icon = variables->GetVariableIcon(definition.get(), defaultIcon);
    if (icon) {
        variableIcon->SetSprite(*icon);
        variableIcon->SetPreserveAspect(true);
    }
    // Getting the default back means no icon of the variable's own was found, and only then is the
    // slower look-up started. Without a default there is nothing to recognise that case by, so it
    // stops here.
    if (icon != defaultIcon || !defaultIcon)
        return;
    // The synchronous look-up found nothing of its own: the icon may still arrive from a slower source.
    Handle<Image> image = variableIcon;
    // The callback captures copies and not this, because it may run after the entry is gone; it
    // tests the image handle before use. A late answer equal to the default is dropped, as that
    // sprite is already showing.
    const SpriteRef fallback = defaultIcon;
    variables->GetVariableIconAsync(
        definition.get(),
        [image, fallback](SpriteRef sprite) {
            if (!sprite || sprite == fallback || !image)
                return;
            image->SetSprite(*sprite);
            image->SetPreserveAspect(true);
        },
        defaultIcon);
}

// Accepts six hex digits with an optional "#" and spaces around them: "#FF8000" gives red 1, green
// 128/255 (about 0.5) and blue 0. Anything else, such as the short "#FFF" or eight digits with
// alpha, gives white.
Color ResidentVariableUI::ParseFontColor(const std::string& fontColor) {
    std::string text = fontColor;
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    if (!text.empty() && text.front() == '#')
        text.erase(0, 1);
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return Color::White();
    // The check above leaves only hex digits, so std::stoi cannot throw here.
    const auto channel = [&text](int at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255; };
    return {channel(0), channel(2), channel(4), 1};
}

void ResidentVariableUI::SetTextColor(const std::string& fontColor) {
    // The stored colour changes along with the labels; a flash in progress would otherwise end in
    // the old one.
    normalValueTextColor = ParseFontColor(fontColor);
    if (variableNameText)
        variableNameText->SetColor(normalValueTextColor);
    if (currentValueText)
        currentValueText->SetColor(normalValueTextColor);
}

// Sizes both labels or neither, so they do not drift apart when one is missing.
void ResidentVariableUI::SetFontSize(int fontSize) {
    if (!variableNameText || !currentValueText)
        return;
    variableNameText->SetFontSize(static_cast<float>(fontSize));
    currentValueText->SetFontSize(static_cast<float>(fontSize));
}

void ResidentVariableUI::RefreshContentSizeFitters() {
    if (!Object().ActiveInHierarchy())
        return;
    Canvas::ForceUpdateCanvases();
    // The entry comes first, then the fitters inside it, then the row or column around it, which
    // needs the entry's new size to place it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(Object().Transform());
    for (ContentSizeFitter* fitter : Object().GetComponentsInChildren<ContentSizeFitter>(true))
        LayoutRebuilder::ForceRebuildLayoutImmediate(fitter->Object().Transform());
    if (auto* row = Object().GetComponentInParent<HorizontalLayoutGroup>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(row->Object().Transform());
    if (auto* column = Object().GetComponentInParent<VerticalLayoutGroup>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(column->Object().Transform());
    Canvas::ForceUpdateCanvases();
    // A second pass a frame later takes in what is still changed during this frame.
    StartRoutine(RefreshLayoutNextFrame());
}

Routine ResidentVariableUI::RefreshLayoutNextFrame() {
    co_await NextFrame();
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::ForceRebuildLayoutImmediate(Object().Transform());
}

void ResidentVariableUI::OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                                           std::optional<VariableEffectOperation> /*operation*/,
                                           std::optional<bool> /*shop*/) {
    if (name != variableName)
        return;
    // The definition is fetched again so that a changed name, maximum or display mode is not
    // hidden by the stored copy.
    if (VariableManager* variables = VariableManager::Instance())
        variableData = variables->FindVariableData(variableName);
    UpdateDisplay();
    ApplyResidentDisplayMode();
    // UpdateDisplay has rebuilt the layout already, but before the display mode showed or hid
    // parts, so their space is worked out again.
    RefreshContentSizeFitters();
    const std::optional<float> before = ReadNumber(oldValue);
    const std::optional<float> after = ReadNumber(newValue);
    // From 5 to 8 is a rise and from 8 to 5 is not. A first value, or one that is not a number on
    // either side, counts as a rise.
    const bool increased = oldValue.IsNothing() || !before || !after || *after > *before;
    // Two effects would fight over the same label. One cut short leaves colour and scale midway,
    // but its successor sets both on each frame and ends at the normal ones.
    if (valueChangeEffectCoroutine)
        StopRoutine(valueChangeEffectCoroutine);
    valueChangeEffectCoroutine = {};
    if (Object().ActiveInHierarchy())
        valueChangeEffectCoroutine = StartRoutine(ValueChangeEffect(increased));
}

Routine ResidentVariableUI::ValueChangeEffect(bool increased) {
    if (!currentValueText) {
        valueChangeEffectCoroutine = {};
        co_return;
    }
    const Color flash = increased ? valueIncreaseColor : valueDecreaseColor;
    // The loop lasts as long as the longer part, and the shorter one rests at normal meanwhile:
    // with a flash of 0.5 s and a pulse of 0.3 s, the scale is back at 0.3 s while the colour
    // still fades.
    const float duration = std::max(textFlashDuration, textScaleDuration);
    float elapsed = 0;
    while (elapsed < duration && currentValueText) {
        elapsed += Time().deltaTime;
        // A duration of zero fails this comparison and takes the normal colour, so there is no
        // division by zero; the scale below works the same way.
        currentValueText->SetColor(elapsed < textFlashDuration
                                       ? Color::Lerp(flash, normalValueTextColor, elapsed / textFlashDuration)
                                       : normalValueTextColor);
        const float scale = elapsed < textScaleDuration
                                ? PulseScale(elapsed / textScaleDuration, textScalePeak) * normalValueTextScale
                                : normalValueTextScale;
        currentValueText->Object().Transform().SetLocalScale({scale, scale});
        co_await NextFrame();
    }
    // The label may have gone during a wait, so it is tested again. This also sets the normal look
    // when both durations are zero and the loop does not run.
    if (currentValueText) {
        currentValueText->SetColor(normalValueTextColor);
        currentValueText->Object().Transform().SetLocalScale({normalValueTextScale, normalValueTextScale});
    }
    valueChangeEffectCoroutine = {};
}

}  // namespace Reelplot
