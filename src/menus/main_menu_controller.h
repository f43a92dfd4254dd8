#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class ScrollRect;
class UiDocument;
}  // namespace Engine

/// The title menu, a UI document whose elements it finds by name: a new game loads the game scene, 继续 lists the
/// legacy save slots and loads one (a line of the document, "save-slots-empty", says so when there is none), 设置
/// opens a settings panel whose volume slider and subtitle toggle do nothing yet, and 退出 quits.
class MainMenuController : public Component {
public:
    /// The style classes of a save slot's button, its column and its two labels.
    static constexpr std::string_view SlotClass = "save-slot";
    static constexpr std::string_view SlotColumnClass = "save-slot-column";
    static constexpr std::string_view SlotNameClass = "save-slot-name";
    static constexpr std::string_view SlotDescriptionClass = "save-slot-description";
    /// How long the transition overlay fades before the scene changes.
    static constexpr int TransitionMilliseconds = 500;

    // Scene settings.
    Handle<Engine::UiDocument> menuDocument;
    std::string gameSceneName = "GameScene";

    /// Finds the elements and binds the handlers again.
    void OnEnable() override;

    void HandleNewGameClicked();
    void HandleContinueClicked();
    void HandleSettingsClicked();
    void HandleSettingsBackClicked();
    void HandleLoadBackClicked();
    void HandleQuitClicked();
    void HandleVolumeChanged(float value);
    void HandleSubtitleToggled(bool value);
    void RefreshSaveSlots();
    void LoadSaveSlot(std::string slotName);
    void PlayTransition(std::function<void()> onComplete);

    GameObject* MainMenu() const { return mainMenu.Get(); }
    GameObject* SettingsPanel() const { return settingsPanel.Get(); }
    GameObject* LoadPanel() const { return loadPanel.Get(); }
    Engine::ScrollRect* SaveSlotContainer() const { return saveSlotContainer.Get(); }

private:
    template <class Control, class Handler>
    void Bind(std::string_view name, Handler handler);
    void LoadGameScene();
    void AddSaveSlot(GameObject& content, const std::string& slotName, const std::string& displayName,
                     const std::string& description);

    Handle<GameObject> mainMenu;
    Handle<GameObject> settingsPanel;
    Handle<GameObject> loadPanel;
    Handle<Engine::ScrollRect> saveSlotContainer;
    Handle<GameObject> noSlotsLine;
};

}  // namespace Reelplot
