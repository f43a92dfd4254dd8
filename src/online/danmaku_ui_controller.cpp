/*
 * Turns the player's actions on the panel's widgets into comments on the display and notices on
 * the hub. Awake wires the widgets through Initialize; the input's submit and the button's click
 * then both end in TrySend, which hands the text to SendDanmaku unless it is blank or a cooldown
 * runs. SendDanmaku starts that cooldown, and its routine closes with EndCooldown, which brings
 * the button back. The input text and isOnCooldown together decide whether the button can be
 * pressed, so code that changes either has to refresh the button.
 */
#include "online/danmaku_ui_controller.h"

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "online/danmaku_manager.h"
#include "online/danmaku_ui_events.h"

#include <vector>

namespace Reelplot {

using namespace Engine;

namespace {

/// In the order of `DanmakuType`; the special kind is not offered.
const std::vector<std::string> TypeOptions = {"滚动弹幕", "顶部弹幕", "底部弹幕", "反向弹幕"};
/// In the order of `DanmakuColor`.
const std::vector<std::string> ColorOptions = {"白色", "红色", "绿色", "蓝色", "黄色", "紫色", "青色", "粉色", "橙色"};

/// Attaches a method once, however often the set-up runs.
template <class... Arguments, class Method>
void AttachOnce(Event<Arguments...>& event, DanmakuUIController* owner, Method method) {
    // Initialize runs again when a setter hands a widget to a live panel, so without the removal
    // one click could reach OnSendClicked several times.
    event.Remove(owner, method);
    event.Add(owner, method);
}

/// Offers the options with the current choice shown, and reports each new choice to the method.
void FillDropdown(Dropdown* dropdown, const std::vector<std::string>& options, int chosen, DanmakuUIController* owner,
                  void (DanmakuUIController::*onChosen)(int)) {
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Set silently, since on a repeated set-up the method is already attached and would take the
    // refill for a player's choice.
    dropdown->SetValueWithoutNotify(chosen);
    dropdown->RefreshShownValue();
    AttachOnce(dropdown->onValueChanged, owner, onChosen);
}

}  // namespace

void DanmakuUIController::Awake() {
    // With no display found, danmakuDisplayArea keeps the value it had, and OnVisibilityToggled
    // skips the fading when that is empty.
    if (DanmakuManager* display = FindObjectOfType<DanmakuManager>(true))
        danmakuDisplayArea = display->Object().GetComponentInChildren<CanvasGroup>(true);
    Initialize();
}

void DanmakuUIController::OnEnable() {
    // With 2 of 5 seconds spent, the new routine waits for the other 3. The IsRunning check
    // prevents a second routine, which would add the frame time to cooldownElapsed twice.
    if (isOnCooldown && !cooldown.IsRunning())
        cooldown = StartRoutine(Cooldown());
}

// Decides whether a setter applies its widget at once. When false the setter just stores the
// handle, and the next Initialize, from Awake or from a caller, puts it to use.
bool DanmakuUIController::IsLive() const {
    return Object().ActiveInHierarchy() && IsEnabled();
}

void DanmakuUIController::Initialize() {
    if (InputField* input = standardInputField.Get()) {
        input->SetCharacterLimit(maxInputLength);
        AttachOnce(input->onValueChanged, this, &DanmakuUIController::OnInputChanged);
        AttachOnce(input->onSubmit, this, &DanmakuUIController::OnInputSubmitted);
    }
    if (Button* button = sendButton.Get()) {
        AttachOnce(button->onClick, this, &DanmakuUIController::OnSendClicked);
        // The button begins off; OnInputChanged and EndCooldown turn it on once there is text to
        // send.
        button->SetInteractable(false);
    }
    if (Toggle* toggle = danmakuVisibilityToggle.Get()) {
        // Set silently: a notification would run OnVisibilityToggled, which clears the display
        // when comments are hidden.
        toggle->SetIsOnWithoutNotify(isDanmakuVisible);
        AttachOnce(toggle->onValueChanged, this, &DanmakuUIController::OnVisibilityToggled);
    }
    RefreshToggleLook();
    FillTypeDropdown();
    FillColorDropdown();
}

void DanmakuUIController::FillTypeDropdown() {
    FillDropdown(standardTypeDropdown.Get(), TypeOptions, static_cast<int>(currentDanmakuType), this,
                 &DanmakuUIController::OnTypeChosen);
}

void DanmakuUIController::FillColorDropdown() {
    FillDropdown(standardColorDropdown.Get(), ColorOptions, static_cast<int>(currentDanmakuColor), this,
                 &DanmakuUIController::OnColorChosen);
}

void DanmakuUIController::RefreshToggleLook() {
    // The icons are swapped as a pair, so a lone icon is left as it is until the other one is
    // given.
    if (danmakuOnIcon && danmakuOffIcon) {
        danmakuOnIcon->Object().SetActive(isDanmakuVisible);
        danmakuOffIcon->Object().SetActive(!isDanmakuVisible);
    }
    const char* label = isDanmakuVisible ? ToggleTextOn : ToggleTextOff;
    if (StyledText* styled = danmakuToggleText.Get())
        styled->SetText(label);
    else if (Text* standard = danmakuToggleTextStandard.Get())
        standard->SetText(label);
}

std::string DanmakuUIController::InputText() const {
    const InputField* input = standardInputField.Get();
    return input ? input->GetText() : std::string();
}

// Reads the widget back, for changes that bring no text with them, such as the end of a cooldown.
// Without an input the text counts as empty and the button stays off.
void DanmakuUIController::RefreshSendButton() {
    if (Button* button = sendButton.Get())
        button->SetInteractable(!IsEmptyOrWhiteSpace(InputText()) && !isOnCooldown);
}

void DanmakuUIController::OnInputChanged(std::string text) {
    DanmakuUIEvents::TriggerDanmakuInputChanged(text);
    if (Button* button = sendButton.Get())
        button->SetInteractable(!IsEmptyOrWhiteSpace(text) && !isOnCooldown);
}

void DanmakuUIController::OnInputSubmitted(std::string text) {
    TrySend(text);
}

void DanmakuUIController::OnSendClicked() {
    TrySend(InputText());
}

void DanmakuUIController::TrySend(const std::string& text) {
    // Checked here as well as on the button, because a submit from the input doesn't pass through
    // the button's interactable state.
    if (IsEmptyOrWhiteSpace(text) || isOnCooldown)
        return;
    SendDanmaku(text);
}

// The notice goes last, so its listener finds the cooldown already begun. Without a display
// nothing is shown, yet the input is cleared, the cooldown starts and the notice is still raised.
void DanmakuUIController::SendDanmaku(std::string text) {
    const DanmakuInfo info{text, currentDanmakuType, currentDanmakuColor};
    if (DanmakuManager* display = DanmakuManager::Instance())
        display->AddDanmakuToScreen(info.content, info.type, info.color);
    if (InputField* input = standardInputField.Get())
        input->SetText("");
    StartCooldown();
    DanmakuUIEvents::TriggerDanmakuSent(info);
}

void DanmakuUIController::StartCooldown() {
    isOnCooldown = true;
    cooldownElapsed = 0;
    if (Button* button = sendButton.Get())
        button->SetInteractable(false);
    // A time of 0 begins and ends the cooldown within this call: no progress is reported, and the
    // finished notice comes before the sent one.
    if (cooldownTime <= 0) {
        EndCooldown();
        return;
    }
    // An earlier routine left running would add its own frame time to the same cooldownElapsed and
    // shorten the wait.
    StopRoutine(cooldown);
    cooldown = StartRoutine(Cooldown());
}

// A routine ends for good when the panel is switched off; `OnEnable` starts it again from the time already spent.
Routine DanmakuUIController::Cooldown() {
    // The last step can overshoot: at 4.99 of 5 seconds a frame of 0.02 gives 5.01, and the
    // progress reported is 1.002. Listeners must expect values slightly above 1.
    while (cooldownElapsed < cooldownTime) {
        co_await NextFrame();
        cooldownElapsed += Time().deltaTime;
        DanmakuUIEvents::TriggerDanmakuCooldownProgress(cooldownElapsed / cooldownTime);
    }
    EndCooldown();
}

void DanmakuUIController::EndCooldown() {
    // Cleared before the refresh, which reads it and would otherwise leave the button off.
    isOnCooldown = false;
    RefreshSendButton();
    DanmakuUIEvents::TriggerDanmakuCooldownFinished();
}

// Stores the flag first because RefreshToggleLook reads it. Switching off also has the display
// clear its comments, beyond fading the area, and the notice goes out last, when display, area and
// toggle agree.
void DanmakuUIController::OnVisibilityToggled(bool visible) {
    isDanmakuVisible = visible;
    DanmakuManager* display = DanmakuManager::Instance();
    if (display)
        display->EnableDanmaku(visible);
    if (CanvasGroup* area = danmakuDisplayArea.Get()) {
        area->SetAlpha(visible ? 1 : 0);
        area->SetBlocksRaycasts(visible);
    }
    RefreshToggleLook();
    if (!visible && display)
        display->ClearAllDanmakus();
    DanmakuUIEvents::TriggerDanmakuVisibilityChanged(visible);
}

void DanmakuUIController::OnTypeChosen(int index) {
    // The cast relies on TypeOptions keeping the enum's order: index 2, the third option, becomes
    // the enum value 2.
    currentDanmakuType = static_cast<DanmakuType>(index);
}

void DanmakuUIController::OnColorChosen(int index) {
    currentDanmakuColor = static_cast<DanmakuColor>(index);
}

// ---- Setters ----

void DanmakuUIController::SetInputField(InputField* input) {
    standardInputField = input;
    if (IsLive())
        Initialize();
}

void DanmakuUIController::SetSendButton(Button* button) {
    sendButton = button;
    if (IsLive())
        Initialize();
}

void DanmakuUIController::SetVisibilityToggle(Toggle* toggle) {
    danmakuVisibilityToggle = toggle;
    if (IsLive())
        Initialize();
}

void DanmakuUIController::SetInputGroup(CanvasGroup* group) {
    danmakuInputGroup = group;
}

void DanmakuUIController::SetTypeDropdown(Dropdown* dropdown) {
    standardTypeDropdown = dropdown;
    if (IsLive())
        FillTypeDropdown();
}

void DanmakuUIController::SetColorDropdown(Dropdown* dropdown) {
    standardColorDropdown = dropdown;
    if (IsLive())
        FillColorDropdown();
}

void DanmakuUIController::SetDanmakuOnIcon(Image* icon) {
    danmakuOnIcon = icon;
    if (IsLive())
        RefreshToggleLook();
}

void DanmakuUIController::SetDanmakuOffIcon(Image* icon) {
    danmakuOffIcon = icon;
    if (IsLive())
        RefreshToggleLook();
}

void DanmakuUIController::SetDanmakuToggleText(StyledText* label) {
    danmakuToggleText = label;
    danmakuToggleTextStandard = nullptr;
    if (IsLive())
        RefreshToggleLook();
}

void DanmakuUIController::SetDanmakuToggleTextStandard(Text* label) {
    danmakuToggleTextStandard = label;
    // If the styled label stayed set, RefreshToggleLook would keep writing to that one and leave
    // this label untouched.
    danmakuToggleText = nullptr;
    if (IsLive())
        RefreshToggleLook();
}

// Works through the group's state and leaves the objects active, so hiding the input doesn't cut a
// running cooldown short.
void DanmakuUIController::SetInputVisibility(bool visible) {
    CanvasGroup* group = danmakuInputGroup.Get();
    if (!group)
        return;
    group->SetAlpha(visible ? 1 : 0);
    group->SetBlocksRaycasts(visible);
    group->SetInteractable(visible);
}

// A negative time is ignored and the old one kept; 0 is accepted and means no cooldown.
void DanmakuUIController::SetCooldownTime(float time) {
    if (time >= 0)
        cooldownTime = time;
}

void DanmakuUIController::SetMaxInputLength(int length) {
    if (length <= 0)
        return;
    // Kept even without an input, so that Initialize can apply it to one given later.
    maxInputLength = length;
    if (InputField* input = standardInputField.Get())
        input->SetCharacterLimit(length);
}

void DanmakuUIController::SetDanmakuType(DanmakuType type) {
    currentDanmakuType = type;
    if (Dropdown* dropdown = standardTypeDropdown.Get())
        dropdown->SetValueWithoutNotify(static_cast<int>(type));
}

void DanmakuUIController::SetDanmakuColor(DanmakuColor color) {
    currentDanmakuColor = color;
    if (Dropdown* dropdown = standardColorDropdown.Get())
        dropdown->SetValueWithoutNotify(static_cast<int>(color));
}

void DanmakuUIController::ClearAllDanmaku() {
    if (DanmakuManager* display = DanmakuManager::Instance())
        display->ClearAllDanmakus();
}

}  // namespace Reelplot
