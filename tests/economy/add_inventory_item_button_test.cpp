/*
 * Presses a button that grants inventory items and checks what reaches the variables, the
 * inventory and the popups. The fixture supplies a popup template and a helper that builds the
 * button; each test defines the known items first, configures the button's fields and then taps.
 * Amounts are read back as variable text, definitions through the variable manager and popups
 * mostly through the log. The tests cover single, batch and random grants.
 */
#include "economy/add_inventory_item_button.h"
#include "economy/inventory_notification_manager.h"
#include "economy/item_obtained_popup.h"
#include "engine/text/letter_case.h"
#include "engine/ui/button.h"
#include "inventory_run.h"
#include "ui/common/built_in_resources.h"

#include <gmock/gmock.h>

#include <set>

namespace Reelplot::Testing {
namespace {

class AddInventoryItemButtonTest : public InventoryRun {
protected:
    // Registers a bare template under the popup's resource path, so that popups can be created
    // here without a prefab asset.
    AddInventoryItemButtonTest() {
        BuiltInResources::RegisterTemplate(
            "Prefab/UI/Inventory/ItemObtainedPopup",
            {"ItemObtainedPopup", [](GameObject& root) { root.AddComponent<ItemObtainedPopup>(); }});
    }

    AddInventoryItemButton& MakeButton() {
        GameObject& object = GameObject::Create("Grant", &canvas->Object());
        object.AddComponent<Button>();
        return object.AddComponent<AddInventoryItemButton>();
    }

    // The frame after the press gives work that follows the click a chance to run before the test
    // looks.
    void Tap(AddInventoryItemButton& button) {
        button.GetComponent<Button>()->Press();
        run->Frames(1);
    }

    // Counts popups ever announced in the log, not those still on screen.
    int PopupsShown() const { return Logged("[背包系统] 显示获得道具弹窗"); }

    VariableManager::Definition Definition(const std::string& name) { return variables->FindVariableData(name); }
};

TEST_F(AddInventoryItemButtonTest, GrantsAtLeastOneAndAnnouncesIt) {
    WithItems({Item("key")});
    AddInventoryItemButton& button = MakeButton();
    // Amounts below one are raised to one: 0 and -3 each grant a single key, which makes 2 in
    // total and two log lines with amount 1.
    for (int amount : {0, -3}) {
        button.SetItem("key", amount);
        Tap(button);
    }
    run->Frames(1);

    EXPECT_EQ(Read("key"), "2");
    EXPECT_EQ(Logged("数量: 1, 变量名: key"), 2);
}

TEST_F(AddInventoryItemButtonTest, TurnsAnExistingVariableIntoAnItemKeepingItsTexts) {
    VariableData map = Item("map", 1);
    // Starts as a plain variable with value 1 and texts of its own. The grant adds 2 to make 3,
    // marks it as an item and applies the selling settings, but the button's name and description
    // must not replace the existing ones.
    map.isInventoryItem = false;
    map.displayName = "地图";
    map.description = "旧的地图";
    WithItems({map});
    AddInventoryItemButton& button = MakeButton();
    button.SetItem("map", 2);
    button.itemDisplayName = "新名字";
    button.itemDescription = "新描述";
    button.canSell = true;
    button.sellPrice = 40;
    Tap(button);
    run->Frames(1);

    EXPECT_EQ(Read("map"), "3");
    const VariableManager::Definition definition = Definition("map");
    EXPECT_TRUE(definition->isInventoryItem);
    EXPECT_EQ(definition->displayName, "地图");
    EXPECT_EQ(definition->description, "旧的地图");
    ASSERT_NE(InventoryManager::Instance()->GetItem("map"), nullptr);
    EXPECT_TRUE(InventoryManager::Instance()->GetItem("map")->IsSellable());
}

TEST_F(AddInventoryItemButtonTest, KeepsItemsOffOtherSystemsPictures) {
    struct Case {
        std::string existingName;
        std::string given;
        std::string stored;
    };
    // A known item given a picture outside the game icon folder is stored under that folder by its
    // own name. A path already inside it is kept exactly as written, prefix and extension
    // included. The last row has no existing item, and there even a shop path is stored unchanged.
    const std::vector<Case> cases{
        {"a", "Assets/Resources/Shops/gem.png", "GameResources/GameIcons/a"},
        {"b", "UI/BattlePass/ticket", "GameResources/GameIcons/b"},
        {"c", "Assets/Resources/Icons/c.png", "GameResources/GameIcons/c"},
        {"d", "Assets/Resources/GameResources/GameIcons/d.png", "Assets/Resources/GameResources/GameIcons/d.png"},
        {"", "Shops/new.png", "Shops/new.png"},
    };
    std::vector<VariableData> existing;
    // The nameless row is left out, so `fresh` is still undefined when its turn comes; defining it
    // here would send it down the redirecting path.
    for (const Case& item : cases)
        if (!item.existingName.empty())
            existing.push_back(Item(item.existingName));
    WithItems(existing);
    AddInventoryItemButton& button = MakeButton();
    button.showToast = false;
    for (const Case& item : cases) {
        const std::string name = item.existingName.empty() ? "fresh" : item.existingName;
        button.SetItem(name, 1);
        button.itemIconPath = item.given;
        Tap(button);
        EXPECT_EQ(Definition(name)->iconPath, item.stored) << item.given;
    }
}

TEST_F(AddInventoryItemButtonTest, DefinesAMissingItemCappedAt999) {
    WithItems({Item("key")});
    AddInventoryItemButton& button = MakeButton();
    // Beyond the cap on purpose: 1500 is stored as 999. The name is unknown, so the grant also
    // creates a hidden item definition, and with no icon given its path is built from the variable
    // name.
    button.SetItem("lantern", 1500);
    button.itemDisplayName = "灯笼";
    Tap(button);

    const VariableManager::Definition lantern = Definition("lantern");
    ASSERT_NE(lantern, nullptr);
    EXPECT_TRUE(lantern->isInventoryItem);
    EXPECT_TRUE(lantern->isHidden);
    EXPECT_EQ(lantern->displayName, "灯笼");
    EXPECT_EQ(lantern->iconPath, "GameResources/GameIcons/lantern");
    EXPECT_EQ(Read("lantern"), "999");
}

TEST_F(AddInventoryItemButtonTest, BatchSkipsNamelessEntriesAndSpacesItsPopups) {
    WithItems({Item("key"), Item("map")});
    AddInventoryItemButton& button = MakeButton();
    button.addMode = AddItemMode::Batch;
    // The middle entry has an amount but no name. It is logged by its position counted from 1 and
    // skipped without stopping the entry after it.
    button.items = {{.variableName = "key", .amount = 2}, {.amount = 5}, {.variableName = "map", .amount = 1}};
    Tap(button);

    EXPECT_EQ(Read("key"), "2");
    EXPECT_EQ(Read("map"), "1");
    EXPECT_EQ(Logged("[增加背包物品按钮] 批量模式：第2个物品变量名为空，跳过"), 1);
    // Both items are granted at once but their popups are spread out: one directly after the tap,
    // still one 0.2 s later, and two by 0.4 s.
    EXPECT_EQ(PopupsShown(), 1);
    run->Seconds(0.2f);
    EXPECT_EQ(PopupsShown(), 1);
    run->Seconds(0.2f);
    EXPECT_EQ(PopupsShown(), 2);
    EXPECT_EQ(InventoryManager::Instance()->GetAllItems().size(), 2u);
}

TEST_F(AddInventoryItemButtonTest, EachGrantIsAnnouncedOnceWhileTheNotificationsListen) {
    WithItems({Item("key")});
    AddInventoryItemButton& button = MakeButton();
    button.SetItem("key", 1);
    for (int tap = 0; tap < 3; ++tap) {
        Tap(button);
        run->Frames(1);
    }

    EXPECT_TRUE(InventoryNotificationManager::Existing()->IsListening());
    // Three, not six: the button and the listening notification manager must not both announce the
    // same grant. The object count shows that a later popup does not replace an earlier one.
    EXPECT_EQ(PopupsShown(), 3);
    EXPECT_EQ(FindObjectsOfType<ItemObtainedPopup>().size(), 3u);
}

TEST_F(AddInventoryItemButtonTest, RandomItemsNeverTakeAKnownName) {
    WithItems({Item("key")});
    AddInventoryItemButton& button = MakeButton();
    button.addMode = AddItemMode::Random;
    button.randomItemCount = 30;
    button.showToast = false;
    Tap(button);
    run->Frames(1);

    std::set<std::string> names;
    // Lower-casing makes names that differ only in case collapse into one, so 30 entries prove 30
    // distinct names. `key` is defined but none is held, so it would appear in this list only if a
    // random grant had used it.
    for (const InventoryItemData& item : InventoryManager::Instance()->GetAllItems())
        names.insert(ToLower(item.variableName));
    EXPECT_EQ(names.size(), 30u);
    EXPECT_FALSE(names.contains("key"));
}

}  // namespace
}  // namespace Reelplot::Testing
