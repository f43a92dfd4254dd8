#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "story/danmaku_data.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Dropdown;
class Image;
class InputField;
class StyledText;
class Text;
class Toggle;
}  // namespace Engine

/// The panel in which the player writes bullet comments and switches them on and off: a text input, a send button,
/// kind and colour choices, and an on/off toggle with its icons and label. A send puts the comment on screen and on
/// its way to the service through the display, then holds further sends for a cooldown. What happens is told on
/// the hub `DanmakuUIEvents`.
class DanmakuUIController : public Component {
public:
    static constexpr const char* ToggleTextOn = "显示弹幕";
    static constexpr const char* ToggleTextOff = "关闭弹幕";

    // ---- Widgets, all optional; each can be given later through its setter. Inputs and choices come in the
    // toolkit's one family; labels in either text family, the styled one first ----

    Handle<Engine::InputField> standardInputField;
    Handle<Engine::Button> sendButton;
    Handle<Engine::Toggle> danmakuVisibilityToggle;
    /// Fades the input area.
    Handle<Engine::CanvasGroup> danmakuInputGroup;
    Handle<Engine::Dropdown> standardTypeDropdown;
    Handle<Engine::Dropdown> standardColorDropdown;
    Handle<Engine::Image> danmakuOnIcon;
    Handle<Engine::Image> danmakuOffIcon;
    /// The toggle's label; the styled one is used first.
    Handle<Engine::StyledText> danmakuToggleText;
    Handle<Engine::Text> danmakuToggleTextStandard;
    /// The display's fading group, found when the panel is created.
    Handle<Engine::CanvasGroup> danmakuDisplayArea;

    // ---- Values ----

    /// Seconds after a send during which nothing can be sent.
    float cooldownTime = 5;
    /// Of the input, in UTF-16 units.
    int maxInputLength = 50;
    DanmakuType currentDanmakuType = DanmakuType::Scroll;
    DanmakuColor currentDanmakuColor = DanmakuColor::White;

    bool IsOnCooldown() const { return isOnCooldown; }
    bool IsDanmakuVisible() const { return isDanmakuVisible; }

    void Initialize();
    void SetInputField(Engine::InputField* input);
    void SetSendButton(Engine::Button* button);
    void SetVisibilityToggle(Engine::Toggle* toggle);
    void SetInputGroup(Engine::CanvasGroup* group);
    void SetTypeDropdown(Engine::Dropdown* dropdown);
    void SetColorDropdown(Engine::Dropdown* dropdown);
    void SetDanmakuOnIcon(Engine::Image* icon);
    void SetDanmakuOffIcon(Engine::Image* icon);
    void SetDanmakuToggleText(Engine::StyledText* label);
    void SetDanmakuToggleTextStandard(Engine::Text* label);
    void SetInputVisibility(bool visible);
    void SetCooldownTime(float time);
    void SetMaxInputLength(int length);
    void SetDanmakuType(DanmakuType type);
    void SetDanmakuColor(DanmakuColor color);
    void ClearAllDanmaku();

    void Awake() override;
    /// A cooldown cut short by the panel's deactivation goes on from where it stopped.
    void OnEnable() override;

private:
    bool IsLive() const;
    void OnInputChanged(std::string text);
    void OnInputSubmitted(std::string text);
    void OnSendClicked();
    void OnVisibilityToggled(bool visible);
    void OnTypeChosen(int index);
    void OnColorChosen(int index);
    void TrySend(const std::string& text);
    void SendDanmaku(std::string text);
    void StartCooldown();
    Routine Cooldown();
    void EndCooldown();
    void FillTypeDropdown();
    void FillColorDropdown();
    void RefreshToggleLook();
    void RefreshSendButton();
    std::string InputText() const;

    bool isOnCooldown = false;
    bool isDanmakuVisible = true;
    float cooldownElapsed = 0;
    RoutineHandle cooldown;
};

}  // namespace Reelplot
