/*
 * Checks which variable changes are announced as obtained items, and how the popups queue for the
 * screen. A change raised by the variable store reaches the notification manager, which makes a
 * popup from its template; the popups then show one at a time, the rest pending. Tests set up the
 * items first and place the manager afterwards, then read the result from the active popup, the
 * live popups and the log.
 */
#include "economy/inventory_notification_manager.h"
#include "economy/item_obtained_popup.h"
#include "engine/ui/text.h"
#include "inventory_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Operation = VariableEffectOperation;

class ItemNotificationsTest : public InventoryRun {
protected:
    /// A notification manager placed in the scene, as the game places one, after its first frame.
    InventoryNotificationManager& PlaceManager() {
        InventoryNotificationManager& manager =
            GameObject::Create("Notifications").AddComponent<InventoryNotificationManager>();
        // The template is assigned before the first frame, so the manager has it by the time a
        // gain can arrive.
        manager.notificationTemplate = {"ItemObtainedPopup",
                                        [](GameObject& root) { root.AddComponent<ItemObtainedPopup>(); }};
        run->Frames(1);
        return manager;
    }

    static std::vector<ItemObtainedPopup*> Popups() { return FindObjectsOfType<ItemObtainedPopup>(); }

    /// How many popups announced that amount of that item.
    int Announced(const std::string& name, int amount) const {
        // Logged looks for text anywhere in a line, so a name that is the beginning of another
        // item's name would count that item's popups too.
        return Logged("数量: " + std::to_string(amount) + ", 变量名: " + name);
    }

    // Returns "none" both when no popup is active and when the active one has no name text.
    static std::string NameShown() {
        ItemObtainedPopup* popup = ItemObtainedPopup::ActivePopup();
        return popup && popup->nameText ? popup->nameText->GetText() : "none";
    }
};

// Adding 3 to 2 keys announces the 3, not the total of 5. Set, Multiply and Subtract on gem
// announce nothing. With ore going from 0 to 4, that makes two popups in all, and the key's, being
// first, is the one on screen.
TEST_F(ItemNotificationsTest, AnnouncesAddedAmountsAndFirstAcquisitionsOnly) {
    VariableData key = Item("key", 2);
    key.displayName = "钥匙";
    WithItems({key, Item("gem", 2), Item("ore", 0), Item("herb", 2)});
    PlaceManager();

    variables->ApplyEffect(Add("key", "3"));
    variables->ApplyEffect(Effect("gem", Operation::Set, "9"));
    variables->ApplyEffect(Effect("gem", Operation::Multiply, "2"));
    variables->ApplyEffect(Effect("gem", Operation::Subtract, "1"));
    // Values set without an operation are announced at their first acquisition only.
    variables->OnVariableChanged.Raise("ore", 0, 4, std::nullopt, std::nullopt);
    // Herb was already held at 2, so neither this rise nor the later SetVariable is a first
    // acquisition. Raising the event directly leaves the store's own value unchanged.
    variables->OnVariableChanged.Raise("herb", 2, 4, std::nullopt, std::nullopt);
    variables->SetVariable("herb", 6);
    run->Frames(1);

    EXPECT_EQ(Announced("key", 3), 1);
    EXPECT_EQ(Announced("ore", 4), 1);
    EXPECT_EQ(Logged("[背包系统] 显示获得道具弹窗"), 2);
    EXPECT_EQ(NameShown(), "恭喜获得：钥匙");
    EXPECT_EQ(ItemObtainedPopup::ActivePopup()->countText->GetText(), "X 3个");
}

// The five gains arrive without a frame between them, so all five popups exist at once: one shown,
// four pending.
TEST_F(ItemNotificationsTest, PopupsTakeTurnsOnScreen) {
    WithItems({Item("a"), Item("b"), Item("c"), Item("d"), Item("e")});
    PlaceManager();
    for (const char* name : {"a", "b", "c", "d", "e"})
        variables->ApplyEffect(Add(name, "1"));
    run->Frames(1);

    // The limit counts tracked popups, and none was tracked yet when the five came.
    ASSERT_EQ(Popups().size(), 5u);
    EXPECT_EQ(NameShown(), "恭喜获得：a");
    EXPECT_EQ(ItemObtainedPopup::PendingCount(), 4);
    // The first popup is still up at 2.9 seconds and has given way by 3.1, which brackets its
    // three seconds.
    run->Seconds(2.9f);
    EXPECT_EQ(NameShown(), "恭喜获得：a");
    run->Seconds(0.2f);
    EXPECT_EQ(NameShown(), "恭喜获得：b");
    // Three seconds each, give or take the frame each one takes to begin.
    run->Seconds(12.5f);
    // By now 15.6 seconds have passed against 5 × 3 = 15 of showing, leaving 0.6 for the
    // handovers.
    EXPECT_EQ(NameShown(), "none");
    EXPECT_TRUE(Popups().empty());
}

TEST_F(ItemNotificationsTest, AGainBeyondTheLimitDropsTheOldestPopups) {
    WithItems({Item("a"), Item("b"), Item("c"), Item("d")});
    InventoryNotificationManager& manager = PlaceManager();
    for (const char* name : {"a", "b", "c"})
        variables->ApplyEffect(Add(name, "1"));
    // This frame gets the first three popups tracked. Without it the fourth gain would see none
    // tracked and drop nothing.
    run->Frames(1);
    ASSERT_EQ(manager.TrackedCount(), 3);

    // With three tracked, the gain of d drops a, leaving b, c and d.
    variables->ApplyEffect(Add("d", "1"));
    run->Frames(2);

    // The one on screen went first, so the next waiting one came up.
    EXPECT_EQ(Popups().size(), 3u);
    EXPECT_EQ(NameShown(), "恭喜获得：b");
    EXPECT_EQ(manager.TrackedCount(), 3);
}

TEST_F(ItemNotificationsTest, APlacedManagerIsTheOneInstanceAndEachGainPopsUpOnce) {
    WithItems({Item("key")});
    InventoryNotificationManager& placed = PlaceManager();

    // Instance returns the placed manager instead of making a second one, which would announce
    // each gain twice.
    EXPECT_EQ(InventoryNotificationManager::Instance(), &placed);
    run->Frames(1);
    variables->ApplyEffect(Add("key", "2"));
    run->Frames(1);

    EXPECT_EQ(FindObjectsOfType<InventoryNotificationManager>().size(), 1u);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(ItemNotificationsTest, AnItemWithoutDisplayNameShowsItsVariableName) {
    WithItems({Item("key")});
    InventoryNotificationManager& manager = PlaceManager();
    // Called directly with no item data, so the name can come only from the variable name passed
    // in; the variable itself does not change.
    manager.ShowNotification("key", 2, nullptr);
    run->Frames(1);

    EXPECT_EQ(NameShown(), "恭喜获得：key");
    EXPECT_EQ(ItemObtainedPopup::ActivePopup()->countText->GetText(), "X 2个");
}

}  // namespace
}  // namespace Reelplot::Testing
