/*
 * Drives the title menu by pressing the named buttons of a small document and checks its panels,
 * save list and scene change. Open builds the document, styles and controller on an inactive
 * object and then switches it on. The tests act through Press and read panels from the controller
 * or elements from the document. Loading GameScene only raises a counter, so no real game scene is
 * needed.
 */
#include "engine/scene/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_element.h"
#include "menus/main_menu_controller.h"
#include "menus_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

/// The title menu over a document of the elements it looks up, with a stand-in game scene to load.
class MainMenu : public MenusRun {
protected:
    static ObjectTemplate Document() {
        return {"Menu", [](GameObject& root) {
                    GameObject& menu = GameObject::Create("main-menu", &root);
                    for (const char* name : {"new-game-button", "continue-button", "settings-button", "quit-button"})
                        GameObject::Create(name, &menu).AddComponent<Button>();
                    GameObject& settings = GameObject::Create("settings-panel", &root);
                    GameObject::Create("settings-back-button", &settings).AddComponent<Button>();
                    GameObject::Create("volume-slider", &settings).AddComponent<Slider>();
                    GameObject::Create("subtitle-toggle", &settings).AddComponent<Toggle>();
                    // Both panels and the overlay start inactive, so a later ActiveSelf check
                    // shows that the menu itself opened them.
                    settings.SetActive(false);
                    GameObject& load = GameObject::Create("load-panel", &root);
                    GameObject::Create("load-back-button", &load).AddComponent<Button>();
                    GameObject& slots = GameObject::Create("save-slots-container", &load);
                    slots.AddComponent<ScrollRect>().SetContent(&GameObject::Create("Slots", &slots).Transform());
                    GameObject::Create("save-slots-empty", &load);
                    load.SetActive(false);
                    GameObject::Create("transition-overlay", &root).SetActive(false);
                }};
    }

    MainMenuController& Open() {
        Start();
        Engine::SceneManager::Register("GameScene", [this] { ++gameScenesLoaded; });
        GameObject& object = GameObject::Create("MainMenu", selector);
        // The object stays inactive while it is put together, so that the controller has its
        // menuDocument, and the document its content, by the time it is switched on.
        object.SetActive(false);
        Engine::UiDocument& document = object.AddComponent<Engine::UiDocument>();
        document.AddStyle("transition-overlay", {nullptr, 0.5f});
        // Registered before any slot exists. The panel test reads the size of 40 back from a label
        // made when the list is filled, which shows that classes given to later elements pick up
        // their style.
        document.AddStyle(std::string(MainMenuController::SlotNameClass),
                          {[](GameObject& label) { label.GetComponent<Text>()->SetFontSize(40); }});
        document.SetContent(Document());
        // Has to follow SetContent, since the overlay does not exist until the document's content
        // is built.
        Engine::UiElement::Of(*document.Query("transition-overlay")).AddToClassList("transition-overlay");
        MainMenuController& added = object.AddComponent<MainMenuController>();
        added.menuDocument = document;
        object.SetActive(true);
        menu = &added;
        return added;
    }

    void Press(std::string_view name) { menu->menuDocument->Query<Button>(name)->Press(); }

    /// Each listed slot: its name label, then its description.
    std::vector<std::string> Slots() const {
        // Gathers every Text in the document. Document() creates none of its own, so just the
        // slots' labels turn up; adding a Text there would add it to this list as well.
        std::vector<std::string> shown;
        for (Text* text : menu->menuDocument->QueryAll<Text>())
            shown.push_back(text->GetText());
        return shown;
    }

    MainMenuController* menu = nullptr;
    int gameScenesLoaded = 0;
};

TEST_F(MainMenu, ThePanelsOpenAndCloseAndTheLoadPanelListsTheSlotsNewestFirstEachTimeItOpens) {
    Open();
    Press("settings-button");
    EXPECT_TRUE(menu->SettingsPanel()->ActiveSelf());
    menu->menuDocument->Query<Slider>("volume-slider")->SetValue(0.3f);  // Received, and without effect.
    Press("settings-back-button");
    EXPECT_FALSE(menu->SettingsPanel()->ActiveSelf());

    Press("continue-button");
    EXPECT_TRUE(menu->LoadPanel()->ActiveSelf());
    EXPECT_TRUE(Slots().empty()) << "no Saves folder: an empty list";
    GameObject* none = menu->menuDocument->Query("save-slots-empty");
    EXPECT_TRUE(none->ActiveSelf()) << "and a line that says so";
    Press("load-back-button");
    EXPECT_FALSE(menu->LoadPanel()->ActiveSelf());

    // The files differ by two days, and the later one is expected first. Each slot gives two
    // texts, so two saves make four entries. The expected prefix ends at the first digit of the
    // day, which leaves the exact day and the time unchecked.
    folder.Write(dataFolder + "/Saves/old.json",
                 R"({"currentVideoNodeId": "", "timestamp": "2026-03-01T10:00:00.0000000+08:00"})");
    folder.Write(dataFolder + "/Saves/new.json",
                 R"({"currentVideoNodeId": "", "timestamp": "2026-03-03T09:30:05.0000000+08:00"})");
    Press("continue-button");
    Press("continue-button");  // Listed afresh, not twice.
    EXPECT_THAT(Slots(), ElementsAre(StartsWith("存档 new - 2026/03/0"), "新游戏", StartsWith("存档 old - 2026/03/0"),
                                     "新游戏"));
    EXPECT_FALSE(none->ActiveSelf());
    // A slot's object is named after its save file without the extension: new.json gives
    // SaveSlot_new.
    GameObject* slot = menu->SaveSlotContainer()->Content()->Object().FindChild("SaveSlot_new");
    ASSERT_TRUE(slot);
    EXPECT_TRUE(Engine::UiElement::Of(*slot->FindChild("Column/Name")).ClassListContains("save-slot-name"));
    EXPECT_FLOAT_EQ(slot->FindChild("Column/Name")->GetComponent<Text>()->FontSize(), 40);
    EXPECT_TRUE(
        Engine::UiElement::Of(*slot->FindChild("Column/Description")).ClassListContains("save-slot-description"));
}

TEST_F(MainMenu, ANewGameFadesTheOverlayInAndLoadsTheGameSceneHalfASecondLater) {
    Open();
    Press("new-game-button");
    GameObject* overlay = menu->menuDocument->Query("transition-overlay");
    ASSERT_TRUE(overlay->ActiveSelf());
    // No time has passed since the press, so the overlay is active but still fully transparent.
    EXPECT_FLOAT_EQ(Engine::UiElement::Of(*overlay).Opacity(), 0);
    // After 0.3 s the fade must be under way but unfinished, and the scene not yet loaded. The
    // further 0.4 s brings the total to 0.7 s, past the half second, and the count of exactly 1
    // also rules out a second load.
    run->Seconds(0.3f);
    EXPECT_GT(Engine::UiElement::Of(*overlay).Opacity(), 0.2f);
    EXPECT_LT(Engine::UiElement::Of(*overlay).Opacity(), 1);
    EXPECT_EQ(gameScenesLoaded, 0);
    run->Seconds(0.4f);
    EXPECT_EQ(gameScenesLoaded, 1);
}

}  // namespace
}  // namespace Reelplot::Testing
