/*
 * Presses entry buttons the way a player would and checks which backpack panel appears, whether it
 * is reused, and how often the story is paused. The fixture connects a counting story to the
 * RunningStory port, so opening and closing show up as its pauses and its paused flag. Each tap
 * presses the Button beside the entry component and steps one frame before the test looks at the
 * result.
 */
#include "backpack_screen.h"
#include "economy/open_inventory_button.h"
#include "economy/open_shop_button.h"
#include "engine/ui/button.h"
#include "inventory_run.h"
#include "ui/common/built_in_resources.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

class EntryButtonsTest : public InventoryRun {
protected:
    EntryButtonsTest() { Connect(); }

    // Start replaces the whole run and the objects in it, so this has to run again after each
    // Start; otherwise story would still point into the run that ended.
    void Connect() {
        story = &GameObject::Create("Story").AddComponent<CountedStory>();
        Port<RunningStory>::Connect(*story);
    }

    template <class Entry>
    Entry& MakeButton(GameObject* parent) {
        // The Image and Button go on first, so both are already on the object when the entry
        // component is added.
        GameObject& object = GameObject::Create("Entry", parent);
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        return object.AddComponent<Entry>();
    }

    void Tap(Component& entry) {
        entry.GetComponent<Button>()->Press();
        run->Frames(1);
    }

    /// Starts again with a system UI document among the built-in resources.
    void WithSystemUI(const std::string& json) {
        // The document is written before Start so that the new run finds it when the buttons ask
        // for their style.
        folder.Write("content/resources/GameProduceFiles/Configs/SystemUIConfig.json", json);
        Start();
        Connect();
    }

    CountedStory* story = nullptr;
};

// Two taps give two pauses and a panel that is still active: toggleMode does not hide a panel
// assigned from the scene. CurrentInventoryView stays null because it reports only a view the
// button made itself.
TEST_F(EntryButtonsTest, APanelInTheSceneIsShownOnEveryTapEvenInToggleMode) {
    WithItems({Item("key", 1)});
    GameObject& panel = Instantiate(BackpackTemplate(), &canvas->Object());
    panel.SetActive(false);
    OpenInventoryButton& button = MakeButton<OpenInventoryButton>(&canvas->Object());
    button.inventoryViewInScene = panel.GetComponent<InventoryView>();
    button.toggleMode = true;

    Tap(button);
    Tap(button);

    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(story->pauses, 2);
    EXPECT_EQ(button.CurrentInventoryView(), nullptr);
}

TEST_F(EntryButtonsTest, WithoutACanvasTheBackpackGetsOneOfItsOwnAndIsReused) {
    WithItems({});
    Destroy(&canvas->Object());
    // The frame lets the destruction of the shared canvas finish, so the button finds none.
    run->Frames(1);
    OpenInventoryButton& button = MakeButton<OpenInventoryButton>(nullptr);
    button.SetInventoryViewTemplate(BackpackTemplate());
    button.toggleMode = true;

    Tap(button);
    GameObject* made = button.CurrentInventoryView();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "InventoryView(Instance)");
    EXPECT_EQ(made->Parent()->Name(), "InventoryCanvas");
    // With toggleMode on, the three taps make, hide and show the same object. The final count of
    // one canvas shows that the third tap did not build another.
    Tap(button);
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_FALSE(story->paused);
    Tap(button);

    EXPECT_EQ(button.CurrentInventoryView(), made);
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_EQ(FindObjectsOfType<Canvas>().size(), 1u);
}

TEST_F(EntryButtonsTest, WithNoTemplateAnywhereNothingOpens) {
    WithItems({});
    OpenInventoryButton& button = MakeButton<OpenInventoryButton>(&canvas->Object());
    Tap(button);

    EXPECT_EQ(button.CurrentInventoryView(), nullptr);
    EXPECT_EQ(story->pauses, 0);
    EXPECT_EQ(Logged("[打开背包按钮] 无法加载背包界面模板: Prefab/UI/Inventory/InventoryView"), 1);
}

// Volumes are clamped to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0.
TEST_F(EntryButtonsTest, ButtonsTakeTheirClickSoundFromTheSystemUIDocument) {
    WithSystemUI(R"({"backpackButton": {"clickSoundPath": "Audio/Click", "clickSoundVolume": 1.7},
                     "shopButton": {"clickSoundPath": "Audio/Click", "clickSoundVolume": -0.2}})");
    OpenInventoryButton& backpack = MakeButton<OpenInventoryButton>(&canvas->Object());
    OpenShopButton& shop = MakeButton<OpenShopButton>(&canvas->Object());
    OpenShopButton& silentShop = MakeButton<OpenShopButton>(&canvas->Object());
    // The flag is changed while the object is inactive, so that switching it on again runs with
    // the flag already false.
    silentShop.Object().SetActive(false);
    silentShop.playClickSoundFromConfig = false;
    silentShop.Object().SetActive(true);

    EXPECT_EQ(backpack.Style().configuredClickSoundPath, "Audio/Click");
    EXPECT_EQ(backpack.Style().configuredClickSoundVolume, 1.0f);
    EXPECT_EQ(shop.Style().configuredClickSoundVolume, 0.0f);
    EXPECT_EQ(silentShop.Style().configuredClickSoundPath, "");
}

}  // namespace
}  // namespace Reelplot::Testing
