/*
 * Opens the dialog, keeps its confirm button and hint in step with the typed text, and closes it
 * once. Show takes the component from a template or adds it to a fresh object under a canvas, and
 * both ways meet in Initialize, which wires a template's controls or builds the form and then
 * starts the avatar. From there the runtime handles are what the other methods work on, so they
 * must be filled before a text is set or the focus taken. TrySubmit and Cancel share the closed
 * flag, so whichever comes first ends the dialog. The avatar is looked up in a routine across
 * frames, with the default sprite standing in meanwhile.
 */
#include "player/view/simple_text_input_dialog.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/clean_path_tool.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>

namespace Reelplot {

namespace {

/// How long the avatar lookup waits for the settings, and then for the picture.
constexpr double AvatarWaitSeconds = 2;

/// The value under the first of the keys that the entry has.
std::string StringAt(const nlohmann::json& entry, std::initializer_list<const char*> keys) {
    // The first key present decides, even if its value is no string: {"character_id": 7, "id":
    // "bo"} gives "", not "bo".
    for (const char* key : keys) {
        const auto found = entry.find(key);
        if (found != entry.end())
            return found->is_string() ? found->get<std::string>() : std::string();
    }
    return "";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Compares byte by byte after a length check, which also keeps std::equal inside b. The casts
    // matter because std::tolower is undefined for negative char values, which UTF-8 bytes can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// Waits a frame at a time until `done` holds or the time is up, counting the frames' game time.
Routine WaitUpTo(std::function<bool()> done, double seconds) {
    // The condition is tested before the first wait, so something already done costs no frame. The
    // limit can be overrun by part of a frame: with 2 seconds and frames of 0.75 the sum goes
    // 0.75, 1.5, 2.25 and the loop ends after the third.
    double waited = 0;
    while (!done() && waited < seconds) {
        co_await Engine::NextFrame();
        waited += Engine::Time().deltaTime;
    }
}

}  // namespace

std::string ResolveAvatarPathFromConfig(const std::string& configText, const std::string& characterId) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing into the routine that called.
    const nlohmann::json document = nlohmann::json::parse(configText, nullptr, false);
    if (document.is_discarded())
        return "";
    // Points into document, either at its root or at "items", so no entries are copied; document
    // must outlive it.
    const nlohmann::json* entries = &document;
    if (document.is_object()) {
        const auto items = document.find("items");
        if (items == document.end())
            return "";
        entries = &*items;
    }
    if (!entries->is_array())
        return "";
    for (const nlohmann::json& entry : *entries) {
        if (!entry.is_object())
            continue;
        // An entry without an id reads as "" and would match an empty characterId;
        // TryLoadCharacterAvatar turns blank ids away beforehand.
        if (!SameIgnoringCase(StringAt(entry, {"character_id", "id"}), characterId))
            continue;
        // A matching entry with a blank path does not end the search, so a later entry with the
        // same id can still supply one.
        const std::string path = Engine::Trim(StringAt(entry, {"avatar_path", "avatarPath", "avatar"}));
        if (!path.empty())
            return path;
    }
    return "";
}

// ---- Opening ----

SimpleTextInputDialog* SimpleTextInputDialog::Show(const std::string& title, const std::string& placeholder,
                                                   const std::string& defaultValue, ConfirmCallback onConfirm,
                                                   CancelCallback onCancel, const ObjectTemplate& objectTemplate,
                                                   Handle<GameObject> parent, const std::string& characterId) {
    SimpleTextInputDialog* dialog = nullptr;
    if (objectTemplate) {
        // A parent that is unset or already gone falls back to the topmost canvas.
        GameObject* under = parent.Get();
        if (!under)
            if (Engine::Canvas* canvas = ResolveTargetCanvas())
                under = &canvas->Object();
        GameObject& instance = Engine::Instantiate(objectTemplate, under);
        dialog = instance.GetComponent<SimpleTextInputDialog>();
        // The component is looked for on the instance itself. Without it nothing could drive the
        // form, so the instance is destroyed again and neither callback runs.
        if (!dialog) {
            LogManager::LogError("[SimpleTextInputDialog] 自定义预制体缺少 SimpleTextInputDialog 组件");
            Engine::Destroy(&instance);
            return nullptr;
        }
    } else {
        Engine::Canvas* canvas = ResolveTargetCanvas();
        if (!canvas) {
            LogManager::LogError("[SimpleTextInputDialog] 未找到可用 Canvas，无法显示输入弹窗");
            return nullptr;
        }
        GameObject& object = GameObject::Create("SimpleTextInputDialog", &canvas->Object());
        // Over the whole canvas, so that its mask dims the screen around the box.
        object.Transform().Stretch();
        // A component added here has none of the template fields set, which is what makes
        // Initialize build the form.
        dialog = &object.AddComponent<SimpleTextInputDialog>();
    }
    dialog->Initialize(title, placeholder, defaultValue, std::move(onConfirm), std::move(onCancel), characterId);
    return dialog;
}

Engine::Canvas* SimpleTextInputDialog::ResolveTargetCanvas() {
    Engine::Canvas* best = nullptr;
    for (Engine::Canvas* canvas : Engine::FindObjectsOfType<Engine::Canvas>()) {
        if (!canvas->Object().ActiveInHierarchy())
            continue;
        // The strict comparison keeps the earlier of two equals: orders 3, 7, 7 end on the first
        // 7.
        if (!best || canvas->SortOrder() > best->SortOrder())
            best = canvas;
    }
    return best;
}

void SimpleTextInputDialog::Initialize(const std::string& title, const std::string& placeholder,
                                       const std::string& defaultValue, ConfirmCallback confirm, CancelCallback cancel,
                                       const std::string& characterId) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    currentCharacterId = characterId;
    closed = false;
    // One of these three fields is enough to count as a template form. A component with just its
    // title or avatar set still gets the built form.
    if (inputField || confirmButton || cancelButton)
        SetupCustomUI(title, placeholder, defaultValue);
    else
        BuildUI(title, placeholder, defaultValue);
    // Comes last because BuildUI may be what creates the avatar image.
    TryLoadCharacterAvatar();
}

void SimpleTextInputDialog::SetupCustomUI(const std::string& title, const std::string& placeholder,
                                          const std::string& defaultValue) {
    // Filled before the setters below, since SetPlaceholderText, SetInputValue and FocusInput work
    // through the runtime input field and would skip it while unset.
    runtimeInputField = inputField;
    runtimeConfirmButton = confirmButton;
    runtimeHintText = hintText;
    runtimeRichHintText = richHintText;
    // A blank title or placeholder leaves the template's own text in place.
    if (!Engine::IsEmptyOrWhiteSpace(title))
        SetTitleText(title);
    if (!Engine::IsEmptyOrWhiteSpace(placeholder))
        SetPlaceholderText(placeholder);
    // Set even when empty, so text left in the template's field does not carry over. The listener
    // is added afterwards; UpdateConfirmState at the end accounts for this first value.
    SetInputValue(defaultValue);
    if (runtimeInputField)
        valueChangedListener = runtimeInputField->onValueChanged.Add(this, &SimpleTextInputDialog::OnInputValueChanged);
    if (confirmButton) {
        // Clears listeners already on the button, so that a click is handled by this dialog alone.
        confirmButton->onClick.RemoveAll();
        confirmButton->onClick.Add(this, &SimpleTextInputDialog::TrySubmit);
    }
    if (cancelButton) {
        cancelButton->onClick.RemoveAll();
        cancelButton->onClick.Add(this, &SimpleTextInputDialog::Cancel);
    }
    FocusInput();
    UpdateConfirmState();
}

// ---- Confirming and cancelling ----

void SimpleTextInputDialog::TrySubmit() {
    if (closed)
        return;
    const std::string value = GetInputValue();
    // Enter reaches this point even while the confirm button is disabled, so blank text has to be
    // caught here as well.
    if (Engine::IsEmptyOrWhiteSpace(value)) {
        UpdateConfirmState();
        FocusInput();
        return;
    }
    // Set before the callback runs, so a callback that leads back into TrySubmit or Cancel finds
    // the dialog closed and does nothing.
    closed = true;
    if (onConfirm)
        onConfirm(Engine::Trim(value));
    Engine::Destroy(&Object());
}

void SimpleTextInputDialog::Cancel() {
    if (closed)
        return;
    closed = true;
    if (onCancel)
        onCancel();
    Engine::Destroy(&Object());
}

std::string SimpleTextInputDialog::GetInputValue() const {
    // Without an input field the value is "", which counts as blank.
    return runtimeInputField ? runtimeInputField->GetText() : "";
}

void SimpleTextInputDialog::UpdateConfirmState() {
    // Reads the field afresh instead of keeping state, so it can be called at any time; the hint
    // is emptied as soon as the text is no longer blank.
    const bool blank = Engine::IsEmptyOrWhiteSpace(GetInputValue());
    if (runtimeConfirmButton)
        runtimeConfirmButton->SetInteractable(!blank);
    const std::string hint = blank ? BlankHint : "";
    if (runtimeHintText)
        runtimeHintText->SetText(hint);
    if (runtimeRichHintText)
        runtimeRichHintText->SetText(hint);
}

void SimpleTextInputDialog::OnInputValueChanged(std::string /*value*/) {
    UpdateConfirmState();
}

// ---- Texts ----

void SimpleTextInputDialog::SetTitleText(const std::string& text) {
    if (titleText)
        titleText->SetText(text);
    if (richTitleText)
        richTitleText->SetText(text);
}

void SimpleTextInputDialog::SetPlaceholderText(const std::string& text) {
    if (placeholderText)
        placeholderText->SetText(text);
    if (richPlaceholderText)
        richPlaceholderText->SetText(text);
    // The field's own placeholder may be a different component from the two above. The cast gives
    // null when there is none or it is not a plain Text.
    if (runtimeInputField)
        if (auto* shown = dynamic_cast<Engine::Text*>(runtimeInputField->Placeholder()))
            shown->SetText(text);
}

void SimpleTextInputDialog::SetInputValue(const std::string& text) {
    if (runtimeInputField)
        runtimeInputField->SetText(text);
}

void SimpleTextInputDialog::FocusInput() {
    if (!runtimeInputField)
        return;
    // Switched on first, in case a template left the field's object inactive.
    runtimeInputField->Object().SetActive(true);
    runtimeInputField->Select();
    runtimeInputField->ActivateInputField();
}

bool SimpleTextInputDialog::IsInputFocused() const {
    return runtimeInputField && runtimeInputField->IsFocused();
}

// ---- Each frame and the end ----

void SimpleTextInputDialog::Update() {
    if (closed || !IsInputFocused())
        return;
    const bool enter =
        Engine::Input::GetKeyDown(Engine::Key::Return) || Engine::Input::GetKeyDown(Engine::Key::KeypadEnter);
    // Enter with Shift held is left to the field, where it can start a new line; plain Enter
    // confirms.
    if (enter && !Engine::Input::ShiftHeld())
        TrySubmit();
}

void SimpleTextInputDialog::OnDestroy() {
    // An id of 0 means no listener was added. The handle is tested too, as the field may be gone
    // before the dialog.
    if (runtimeInputField && valueChangedListener)
        runtimeInputField->onValueChanged.Remove(valueChangedListener);
}

// ---- The avatar ----

void SimpleTextInputDialog::TryLoadCharacterAvatar() {
    if (!npcAvatarImage)
        return;
    // The default goes up before the lookup starts, so every early return and failed load below
    // leaves it showing.
    npcAvatarImage->SetEnabled(true);
    npcAvatarImage->SetSprite(npcAvatarDefaultSprite);
    if (Engine::IsEmptyOrWhiteSpace(currentCharacterId) || !ConfigManager::Instance())
        return;
    StartRoutine(ResolveAndLoadAvatarRoutine(Engine::Trim(currentCharacterId)));
}

Routine SimpleTextInputDialog::ResolveAndLoadAvatarRoutine(std::string characterId) {
    // Shared with the callback, which may run after the wait has given up and the routine has
    // ended. The optional tells "not arrived" from "arrived empty": an empty text ends the wait at
    // once.
    auto config = std::make_shared<std::optional<std::string>>();
    if (ConfigManager* manager = ConfigManager::Instance())
        manager->LoadConfigFile(CharacterConfigName, [config](const std::string& text) { *config = text; });
    Routine configWait = WaitUpTo([config] { return config->has_value(); }, AvatarWaitSeconds);
    co_await configWait;
    if (!config->has_value() || Engine::IsEmptyOrWhiteSpace(**config))
        co_return;
    const std::string avatarPath = ResolveAvatarPathFromConfig(**config, characterId);
    if (avatarPath.empty())
        co_return;
    const std::optional<std::string> resourcePath = CleanPathTool::CleanPathToResourcesNoEx(avatarPath);
    LoadManager* loader = LoadManager::Instance();
    if (!resourcePath || resourcePath->empty() || !loader)
        co_return;
    SpriteRef loaded;
    try {
        // Tries the direct load first. An exception is logged and treated like an empty result, so
        // the asynchronous load still gets its turn.
        loaded = loader->Load<Sprite>(*resourcePath);
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("[SimpleTextInputDialog] 加载头像出错: ") + error.what());
    }
    if (loaded) {
        // Tested again because the image may have been destroyed during the wait for the settings.
        if (npcAvatarImage)
            npcAvatarImage->SetSprite(*loaded);
        co_return;
    }
    auto arrived = std::make_shared<bool>(false);
    // The callback captures this handle and the flag, not the dialog, so it can run after the
    // dialog is destroyed.
    Handle<Engine::Image> avatar = npcAvatarImage;
    // A picture that arrives after the wait still shows, as long as the image is there.
    loader->LoadAsync<Sprite>(*resourcePath, [avatar, arrived](SpriteRef sprite) {
        *arrived = true;
        if (sprite && avatar)
            avatar->SetSprite(*sprite);
    });
    Routine spriteWait = WaitUpTo([arrived] { return *arrived; }, AvatarWaitSeconds);
    co_await spriteWait;
}

}  // namespace Reelplot
