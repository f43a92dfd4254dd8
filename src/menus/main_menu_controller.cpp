/*
 * Looks up the elements of a UI document by name, binds their events to handlers, and from these
 * shows panels, rebuilds the list of save slots or changes scene behind a fade. OnEnable has to
 * run first, as it fills the handles the handlers use. A new game and a chosen slot both go
 * through PlayTransition, which runs its callback once the overlay has had time to fade; the
 * slot's data is loaded inside that callback, just before the scene.
 */
#include "menus/main_menu_controller.h"

#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_element.h"
#include "progress/data_manager.h"
#include "story/save_slot_info.h"

#include <type_traits>

namespace Reelplot {

namespace {

// Does nothing for a null handle, so callers need not check whether the document has the element.
void SetDisplay(const Handle<GameObject>& element, bool shown) {
    if (GameObject* object = element.Get())
        Engine::UiElement::Of(*object).SetDisplay(shown);
}

/// A child of the document's tree with the style of its class.
GameObject& Element(const std::string& name, GameObject& parent, std::string_view className) {
    GameObject& object = GameObject::Create(name, &parent);
    Engine::UiElement::Of(object).AddToClassList(std::string(className));
    return object;
}

}  // namespace

void MainMenuController::OnEnable() {
    Engine::UiDocument* document = menuDocument.Get();
    if (!document)
        return;
    document->Root();
    mainMenu = document->Query("main-menu");
    settingsPanel = document->Query("settings-panel");
    loadPanel = document->Query("load-panel");
    saveSlotContainer = document->Query<Engine::ScrollRect>("save-slots-container");
    noSlotsLine = document->Query("save-slots-empty");

    Bind<Engine::Button>("new-game-button", &MainMenuController::HandleNewGameClicked);
    Bind<Engine::Button>("continue-button", &MainMenuController::HandleContinueClicked);
    Bind<Engine::Button>("settings-button", &MainMenuController::HandleSettingsClicked);
    Bind<Engine::Button>("quit-button", &MainMenuController::HandleQuitClicked);
    Bind<Engine::Button>("settings-back-button", &MainMenuController::HandleSettingsBackClicked);
    Bind<Engine::Button>("load-back-button", &MainMenuController::HandleLoadBackClicked);
    Bind<Engine::Slider>("volume-slider", &MainMenuController::HandleVolumeChanged);
    Bind<Engine::Toggle>("subtitle-toggle", &MainMenuController::HandleSubtitleToggled);
}

// The compile-time branch picks the event the control has: onClick for a button, onValueChanged
// for the slider and the toggle. Removing the handler first keeps a menu that is enabled several
// times from handling one event more than once. menuDocument is dereferenced without a test, so
// the caller must have made one, as OnEnable does.
template <class Control, class Handler>
void MainMenuController::Bind(std::string_view name, Handler handler) {
    Control* control = menuDocument->Query<Control>(name);
    if (!control)
        return;
    if constexpr (std::is_same_v<Control, Engine::Button>) {
        control->onClick.Remove(this, handler);
        control->onClick.Add(this, handler);
    } else {
        control->onValueChanged.Remove(this, handler);
        control->onValueChanged.Add(this, handler);
    }
}

void MainMenuController::HandleNewGameClicked() {
    // The callback runs after the fade, when this object may already be gone, hence WhileAlive
    // around a lambda that captures this.
    PlayTransition(WhileAlive(this, [this] { LoadGameScene(); }));
}

void MainMenuController::HandleContinueClicked() {
    SetDisplay(loadPanel, true);
    RefreshSaveSlots();
}

void MainMenuController::HandleSettingsClicked() {
    SetDisplay(settingsPanel, true);
}

void MainMenuController::HandleSettingsBackClicked() {
    SetDisplay(settingsPanel, false);
}

void MainMenuController::HandleLoadBackClicked() {
    SetDisplay(loadPanel, false);
}

void MainMenuController::HandleQuitClicked() {
    Engine::FrameLoop::RequestQuit();
}

// Neither setting has an effect yet.
void MainMenuController::HandleVolumeChanged(float /*value*/) {}
void MainMenuController::HandleSubtitleToggled(bool /*value*/) {}

void MainMenuController::RefreshSaveSlots() {
    Engine::ScrollRect* container = saveSlotContainer.Get();
    Engine::RectTransform* content = container ? container->Content() : nullptr;
    if (!content)
        return;
    GameObject& list = content->Object();
    // Taking child 0 until none is left relies on DestroyImmediate removing it at once; with a
    // deferred destruction the count would not fall and the loop would not end. The count is also
    // read below to decide on the empty line.
    while (list.ChildCount() > 0)
        DestroyImmediate(&list.Child(0));
    // Without a data manager the list stays empty and the player sees the same line as with no
    // saves.
    DataManager* data = DataManager::Instance();
    if (data)
        for (const SaveSlotInfo& slot : data->GetAllSaveSlots())
            AddSaveSlot(list, slot.slotName, slot.GetDisplayName(), slot.description);
    // A new player would otherwise open a blank window and not know whether it failed.
    SetDisplay(noSlotsLine, list.ChildCount() == 0);
}

void MainMenuController::AddSaveSlot(GameObject& content, const std::string& slotName, const std::string& displayName,
                                     const std::string& description) {
    GameObject& slot = Element("SaveSlot_" + slotName, content, SlotClass);
    // The class's style gives the button its face; a plain image stands in without one.
    Engine::Graphic* face = slot.GetComponent<Engine::Graphic>();
    if (!face)
        face = &slot.AddComponent<Engine::Image>();
    Engine::Button& button = slot.AddComponent<Engine::Button>();
    button.SetTargetGraphic(face);
    // slotName is captured by value, since the reference ends with the refresh loop, long before a
    // click.
    button.onClick.Add(this, [this, slotName] { LoadSaveSlot(slotName); });

    GameObject& column = Element("Column", slot, SlotColumnClass);
    column.Transform().Stretch();
    // Added only when Element has not already left a layout group on the column.
    if (!column.GetComponent<Engine::VerticalLayoutGroup>())
        column.AddComponent<Engine::VerticalLayoutGroup>();
    GameObject& name = GameObject::Create("Name", &column);
    name.AddComponent<Engine::Text>().SetText(displayName);
    Engine::UiElement::Of(name).AddToClassList(std::string(SlotNameClass));
    GameObject& details = GameObject::Create("Description", &column);
    details.AddComponent<Engine::Text>().SetText(description);
    Engine::UiElement::Of(details).AddToClassList(std::string(SlotDescriptionClass));
}

// The name is copied into the callback, which outlives both this call and the click. The data is
// loaded before the scene is requested; without a data manager the scene is still loaded, with no
// slot applied.
void MainMenuController::LoadSaveSlot(std::string slotName) {
    PlayTransition(WhileAlive(this, [this, slotName] {
        if (DataManager* data = DataManager::Instance())
            data->LoadGame(slotName);
        LoadGameScene();
    }));
}

void MainMenuController::LoadGameScene() {
    Engine::SceneManager::Load(gameSceneName);
}

void MainMenuController::PlayTransition(std::function<void()> onComplete) {
    GameObject* overlay = menuDocument ? menuDocument->Query("transition-overlay") : nullptr;
    if (!overlay)
        return;
    Engine::UiElement& fade = Engine::UiElement::Of(*overlay);
    fade.SetDisplay(true);
    fade.SetOpacity(0);
    // The scheduled calls hold a handle instead of the reference, so they can tell when the
    // overlay has been destroyed in the meantime.
    const Handle<Engine::UiElement> element = fade;
    // The step to opacity 1 is left to a scheduled call, so that it comes as a change of its own
    // after the 0 set above; set here, it would simply overwrite that 0.
    fade.Schedule(
        [element, onComplete = std::move(onComplete)] {
            if (!element)
                return;
            element->SetOpacity(1);
            // Counted from the moment the opacity is set to 1, so onComplete comes 500 ms after
            // the fade begins.
            element->Schedule(onComplete, TransitionMilliseconds);
        },
        0);
}

}  // namespace Reelplot
