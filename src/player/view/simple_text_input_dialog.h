#pragma once

#include "engine/base/handle.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Canvas;
class Image;
class InputField;
class StyledText;
class Text;
}  // namespace Engine

/// The modal box in which the player types one line to say to a story character: a title, a multi-line input, a
/// red hint, "取消" and "确认", and the character's avatar from the AI character settings. Confirming hands the
/// trimmed text on; either button calls its callback once and destroys the dialog.
///
/// It comes from a template whose component has its fields set, or, without one, is built under the topmost
/// canvas.
class SimpleTextInputDialog : public Component {
public:
    using ConfirmCallback = std::function<void(std::string)>;
    using CancelCallback = std::function<void()>;

    static constexpr const char* CharacterConfigName = "AICharacterConfig";
    static constexpr const char* BlankHint = "请输入内容后再确认";

    ConfirmCallback onConfirm;
    CancelCallback onCancel;

    // ---- In use, the template's or the built ones ----

    Handle<Engine::InputField> runtimeInputField;
    Handle<Engine::Button> runtimeConfirmButton;
    Handle<Engine::Text> runtimeHintText;
    Handle<Engine::StyledText> runtimeRichHintText;
    /// Set on confirm or cancel; every later one is ignored.
    bool closed = false;

    // ---- Set on the template ----

    Handle<Engine::Text> titleText;
    Handle<Engine::StyledText> richTitleText;
    Handle<Engine::InputField> inputField;
    Handle<Engine::Text> placeholderText;
    Handle<Engine::StyledText> richPlaceholderText;
    Handle<Engine::Button> confirmButton;
    Handle<Engine::Button> cancelButton;
    Handle<Engine::Text> hintText;
    Handle<Engine::StyledText> richHintText;
    Handle<Engine::Image> npcAvatarImage;
    /// Shown until the character's own avatar has loaded.
    Sprite npcAvatarDefaultSprite;
    std::string currentCharacterId;

    /// Opens the dialog from the template under the parent (the topmost canvas when none), or built under the
    /// topmost canvas without a template. Null when it cannot open.
    static SimpleTextInputDialog* Show(const std::string& title, const std::string& placeholder,
                                       const std::string& defaultValue, ConfirmCallback onConfirm,
                                       CancelCallback onCancel, const ObjectTemplate& objectTemplate,
                                       Handle<GameObject> parent, const std::string& characterId);
    /// The active canvas with the highest sorting order, the first found of equals; null for none.
    static Engine::Canvas* ResolveTargetCanvas();

    void Initialize(const std::string& title, const std::string& placeholder, const std::string& defaultValue,
                    ConfirmCallback onConfirm, CancelCallback onCancel, const std::string& characterId);
    /// Confirms a value that is not blank; a blank one shows the hint and keeps the dialog open.
    void TrySubmit();
    void Cancel();
    std::string GetInputValue() const;
    void UpdateConfirmState();
    void SetTitleText(const std::string& text);
    void SetPlaceholderText(const std::string& text);
    void SetInputValue(const std::string& text);
    void FocusInput();
    bool IsInputFocused() const;

    void Update() override;
    void OnDestroy() override;

private:
    void SetupCustomUI(const std::string& title, const std::string& placeholder, const std::string& defaultValue);
    void BuildUI(const std::string& title, const std::string& placeholder, const std::string& defaultValue);
    void BuildAvatar(GameObject& panel);
    void BuildInputField(GameObject& panel, const std::string& placeholder, const std::string& defaultValue);
    void BuildButtons(GameObject& panel);
    void OnInputValueChanged(std::string value);
    void TryLoadCharacterAvatar();
    Routine ResolveAndLoadAvatarRoutine(std::string characterId);

    Engine::ListenerId valueChangedListener = 0;
};

/// The avatar path of a character in the AI character settings: an array of entries, or an object holding it under
/// "items"; "" when the text cannot be read or names no such character.
std::string ResolveAvatarPathFromConfig(const std::string& configText, const std::string& characterId);

}  // namespace Reelplot
