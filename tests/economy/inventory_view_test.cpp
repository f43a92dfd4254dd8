/*
 * Drives the backpack screen through its buttons and checks tiles, detail popup, toasts and story
 * pause against the variable store. Open fills the store first, then shows the view and lets it
 * settle; Tap opens the detail of one tile; the popup's buttons then change variables, and the
 * tiles follow. Frames are stepped between a press and its checks because the screen catches up
 * over the following frames.
 */
#include "backpack_screen.h"
#include "engine/scene/scene.h"
#include "inventory_run.h"
#include "story/variable_manager.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class InventoryViewTest : public InventoryRun {
protected:
    // The base constructor has already started the run, so the story can be created and connected
    // here, before a view is shown.
    InventoryViewTest() {
        story = &GameObject::Create("Story").AddComponent<CountedStory>();
        Port<RunningStory>::Connect(*story);
    }

    /// The backpack on the canvas, shown and settled.
    InventoryView& Open(const std::vector<VariableData>& definitions) {
        // The inventory must have had its first frame with these items before the view is shown,
        // since the tiles are made from it.
        WithItems(definitions);
        GameObject& panel = Instantiate(BackpackTemplate(), &canvas->Object());
        // The copy is switched off first so that Show itself does the opening.
        panel.SetActive(false);
        InventoryView& view = *panel.GetComponent<InventoryView>();
        view.Show();
        run->Seconds(0.5f);
        return view;
    }

    // The name must have a tile at this moment: at() throws for an item that is not held.
    static InventoryItemUI& Tile(InventoryView& view, const std::string& name) {
        return *view.ItemUIs().at(name).Get();
    }

    /// The count the tile shows: none when its text is off or empty.
    static std::string CountShown(InventoryView& view, const std::string& name) {
        const Text& count = *Tile(view, name).countText;
        return count.Object().ActiveSelf() ? count.GetText() : "";
    }

    // Use it only where a popup is expected, since the current popup is dereferenced without a
    // check.
    ItemDetailPopup& Tap(InventoryView& view, const std::string& name) {
        Tile(view, name).itemButton->Press();
        run->Frames(1);
        return *view.CurrentDetailPopup();
    }

    CountedStory* story = nullptr;
};

TEST_F(InventoryViewTest, AnEmptyBackpackShowsItsHintUntilTheFirstGain) {
    InventoryView& view = Open({Item("key")});
    EXPECT_TRUE(view.emptyHint->ActiveSelf());
    EXPECT_TRUE(view.ItemUIs().empty());

    variables->ApplyEffect(Add("key", "1"));
    run->Frames(2);

    EXPECT_FALSE(view.emptyHint->ActiveSelf());
    ASSERT_EQ(view.ItemUIs().size(), 1u);
    EXPECT_EQ(Tile(view, "key").nameText->GetText(), "key");
}

// A single item carries no number. Two shows "2", and after one is taken away the same tile goes
// blank again.
TEST_F(InventoryViewTest, ATileShowsItsCountFromTwoOn) {
    InventoryView& view = Open({Item("one", 1), Item("two", 2)});
    EXPECT_EQ(CountShown(view, "one"), "");
    EXPECT_EQ(CountShown(view, "two"), "2");

    variables->ApplyEffect(Effect("two", VariableEffectOperation::Subtract, "1"));
    run->Frames(1);
    EXPECT_EQ(CountShown(view, "two"), "");
}

// With potions left, 3 to 2, the same popup stays open and shows the new count. The only elixir
// goes to 0, which closes its popup and removes its tile. The hp total is 0 + 5 + 50 = 55.
TEST_F(InventoryViewTest, UsingFromTheDetailTakesOneAndTheLastClosesIt) {
    InventoryView& view =
        Open({Usable(Item("potion", 3), "hp", "5"), Usable(Item("elixir", 1), "hp", "50"), Item("hp", 0)});

    ItemDetailPopup& potion = Tap(view, "potion");
    potion.useButton->Press();
    run->Frames(1);
    EXPECT_EQ(view.CurrentDetailPopup(), &potion);
    EXPECT_EQ(potion.ItemData()->count, 2);
    EXPECT_EQ(CountShown(view, "potion"), "2");

    Tap(view, "elixir").useButton->Press();
    run->Frames(2);
    EXPECT_EQ(view.CurrentDetailPopup(), nullptr);
    EXPECT_FALSE(view.ItemUIs().contains("elixir"));
    EXPECT_EQ(Read("hp"), "55");
}

TEST_F(InventoryViewTest, SellingIsOfferedAtItsPriceAndPaysGold) {
    // Two gems are needed: after one is sold the popup is still open, so its remaining count of 1
    // can be read.
    InventoryView& view = Open({Sellable(Item("gem", 2), 30), Sellable(Item("pebble", 1), 0), Item("rock", 1)});

    ItemDetailPopup& gem = Tap(view, "gem");
    EXPECT_TRUE(gem.sellButton->Object().ActiveSelf());
    EXPECT_FALSE(gem.useButton->Object().ActiveSelf());
    EXPECT_EQ(gem.sellPriceText->GetText(), "X 30");
    gem.sellButton->Press();
    run->Frames(1);
    EXPECT_EQ(currency->GetCurrency(), 30);
    EXPECT_EQ(gem.ItemData()->count, 1);

    // The pebble is marked sellable at a price of 0 and the rock is not marked at all; both hide
    // the button as well as the price.
    for (const char* unsellable : {"pebble", "rock"}) {
        ItemDetailPopup& popup = Tap(view, unsellable);
        EXPECT_FALSE(popup.sellButton->Object().ActiveSelf()) << unsellable;
        EXPECT_FALSE(popup.sellPriceText->Object().ActiveSelf()) << unsellable;
        EXPECT_EQ(popup.descriptionText->GetText(), "暂无描述");
    }
}

TEST_F(InventoryViewTest, ARefusedUseShowsAToastAndChangesNothing) {
    InventoryView& view = Open({Usable(Item("potion", 1), "hp", "5"), Item("hp", 0)});
    ItemDetailPopup& popup = Tap(view, "potion");
    // Spent elsewhere while the detail was open.
    variables->SetVariable("potion", 0);
    // No frame runs between the change to zero and this press, so the popup has had no step in
    // which to react. The use fails in the inventory, and the popup stays open.
    popup.useButton->Press();
    run->Frames(1);

    EXPECT_THAT(Toasts(), ElementsAre("使用失败"));
    EXPECT_EQ(view.CurrentDetailPopup(), &popup);
    EXPECT_EQ(Read("hp"), "0");
}

TEST_F(InventoryViewTest, ASecondTileReplacesTheDetailAndTheLargeTileOpensNothing) {
    InventoryView& view = Open({Item("key", 1), Item("map", 1)});
    ItemDetailPopup& key = Tap(view, "key");
    // The detail popup contains an item tile of its own. Pressing it must leave the current popup
    // as it is.
    InventoryItemUI* large = key.GetComponentInChildren<InventoryItemUI>();
    ASSERT_NE(large, nullptr);
    large->itemButton->Press();
    run->Frames(1);
    EXPECT_EQ(view.CurrentDetailPopup(), &key);

    ItemDetailPopup& map = Tap(view, "map");
    // Tap has stepped one frame already; this second one lets the replaced popup disappear before
    // popups are counted.
    run->Frames(1);
    EXPECT_EQ(FindObjectsOfType<ItemDetailPopup>().size(), 1u);
    EXPECT_EQ(map.nameText->GetText(), "map");
}

// Closing the backpack from its own button also takes the open detail popup with it and lets the
// story go on.
TEST_F(InventoryViewTest, TheStoryWaitsWhileTheBackpackIsOpen) {
    InventoryView& view = Open({Item("key", 1)});
    EXPECT_TRUE(story->paused);
    Tap(view, "key");

    view.closeButton->Press();
    run->Frames(1);

    EXPECT_FALSE(story->paused);
    EXPECT_FALSE(view.Object().ActiveSelf());
    EXPECT_TRUE(FindObjectsOfType<ItemDetailPopup>().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
