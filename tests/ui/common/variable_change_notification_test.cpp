/*
 * Checks the popups that announce a changed variable, from the store's change event to the popup's
 * text, bar, row and end, and the display that keeps one value on screen. Most tests hand a change
 * straight to the notification manager, which leaves the store's own value alone; one goes through
 * the store to prove that the two are connected. The manager decides whether a change is shown,
 * then uses the variable's live popup again or makes one from the template. The fixture's order
 * matters: resources, run, window, store with its definitions, and last the manager.
 */
#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/variable_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/variable_change_notification.h"
#include "ui/common/variable_change_notification_manager.h"
#include "ui/common/variable_display.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

using Op = VariableEffectOperation;

/// A popup as the template builds one, 100 high.
ObjectTemplate PopupTemplate() {
    // The height sets the distance between rows: the tests below find them 110 apart, 10 more than
    // a popup is high.
    return {"Popup", [](GameObject& root) {
                root.Transform().SetSizeDelta({400, 100});
                VariableChangeNotification& popup = root.AddComponent<VariableChangeNotification>();
                popup.variableNameText = &GameObject::Create("Name", &root).AddComponent<Text>();
                popup.valueText = &GameObject::Create("Value", &root).AddComponent<Text>();
                popup.fillImage = &GameObject::Create("Fill", &root).AddComponent<Image>();
                popup.variableIcon = &GameObject::Create("Icon", &root).AddComponent<Image>();
                popup.increaseIcon = &GameObject::Create("Up", &root);
                popup.decreaseIcon = &GameObject::Create("Down", &root);
            }};
}

VariableData Define(std::string name, VariableType type = VariableType::Integer,
                    VariablePersistenceType layer = VariablePersistenceType::Accumulative) {
    VariableData definition;
    definition.name = std::move(name);
    definition.type = type;
    definition.persistenceType = layer;
    definition.defaultValue = "0";
    return definition;
}

class VariableChangeNotificationTest : public UiCommonRun {
protected:
    // The window is made after the restart, so it never lives through a change of run. As a member
    // of the derived class it is also destroyed before the base's run.
    VariableChangeNotificationTest() {
        folder.Write("content/resources/GameProduceFiles/GameResources/GameIcons/Default.png", "");
        SavePng(PixelBuffer(2, 2), folder / "content/resources/GameProduceFiles/GameResources/GameIcons/Default.png");
        StartRun();
        window = std::make_unique<Window>();
        GameObject& managers = GameObject::Create("Managers");
        {
            ConstructionScope scope;
            ConfigManager& config = managers.AddComponent<ConfigManager>();
            config.forceUseLocalConfig = true;
            config.preloadConfigFiles = false;
        }
        store = &managers.AddComponent<VariableManager>();
        // Two definitions that must never show a popup: one is marked hidden, the other has the
        // order -1.
        VariableData hidden = Define("hidden");
        hidden.isHidden = true;
        VariableData unordered = Define("unordered");
        unordered.order = -1;
        store->InitializeVariables({Define("gold"), Define("gem"),
                                    Define("shopBonus", VariableType::Integer, VariablePersistenceType::Shop), hidden,
                                    unordered, Define("a"), Define("b"), Define("c"), Define("d"), Define("e")});
        GameObject& object = GameObject::Create("Notifications");
        // Inactive until the template is set, so the manager wakes with it in place.
        object.SetActive(false);
        notifications = &object.AddComponent<VariableChangeNotificationManager>();
        notifications->notificationPrefab = PopupTemplate();
        object.SetActive(true);
        // Drops what the setup logged, so Logged() counts only the test's own lines.
        lines.clear();
    }

    // The default operation is Add because an Add is shown at once, while a first Set is held
    // back. A test that just needs a popup can leave the last two arguments out.
    void Change(const std::string& name, VariableValue from, VariableValue to, std::optional<Op> operation = Op::Add,
                std::optional<bool> shop = false) {
        notifications->OnVariableChanged(name, std::move(from), std::move(to), operation, shop);
    }

    // A popup that has been told to go can still be found until its destruction is carried out, so
    // those marked for it are left out. This lets a test count right after a change, without
    // running a frame.
    std::vector<VariableChangeNotification*> Popups() const {
        std::vector<VariableChangeNotification*> live;
        for (VariableChangeNotification* popup : FindObjectsOfType<VariableChangeNotification>())
            if (!popup->Object().IsMarkedForDestruction())
                live.push_back(popup);
        return live;
    }

    // Rows go down from 0 into negative values, so after sorting the lowest popup on the screen
    // comes first. The result tells which rows are taken, not by which popup.
    static std::vector<float> Rows(const std::vector<VariableChangeNotification*>& popups) {
        std::vector<float> rows;
        for (const VariableChangeNotification* popup : popups)
            rows.push_back(popup->Transform().AnchoredPosition().y);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    /// Sprites live in textures, which need a screen.
    std::unique_ptr<Window> window;
    VariableManager* store = nullptr;
    VariableChangeNotificationManager* notifications = nullptr;
};

TEST_F(VariableChangeNotificationTest, TheStoresChangesReachTheManager) {
    VariableEffect effect;
    effect.variableName = "gold";
    effect.operation = Op::Add;
    effect.value = "5";
    store->ApplyEffect(effect);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->variableNameText->GetText(), "gold");
    EXPECT_TRUE(Popups()[0]->variableIcon->Object().ActiveSelf()) << "the default icon";
}

// Silence is kept for each variable by itself and covers the first of several Sets in a row. For
// gem, the Set to 1 is silent, the Add to 2 shows and ends the row of Sets, and the Set to 3 is
// silent again.
TEST_F(VariableChangeNotificationTest, TheFirstAssignmentOfARunIsSilent) {
    Change("gold", 0, 1, Op::Set);
    EXPECT_TRUE(Popups().empty());
    Change("gold", 1, 2, Op::Set);
    EXPECT_EQ(Popups().size(), 1u);
    Change("gem", 0, 1, Op::Set);
    Change("gem", 1, 2, Op::Add);
    Change("gem", 2, 3, Op::Set);
    ASSERT_EQ(Popups().size(), 2u) << "the Add shows; the Set after it starts a new run";

    // Two popups are live already. A Set on a variable of the shop layer adds the third, and the
    // shop change to gold uses gold's popup again, so the count ends at 3.
    Change("shopBonus", 0, 1, Op::Set);
    Change("gold", 2, 3, Op::Set, true);
    Change("hidden", 0, 1);
    Change("unordered", 0, 1);
    EXPECT_EQ(Popups().size(), 3u) << "shop changes show at once, hidden ones never";
}

// A rise is green with the up icon, a fall red with the down icon. The popup starts 200 to the
// right and has slid to 0 after half a second; by 1.1 s the number has arrived, the bar is full
// and its colour is white.
TEST_F(VariableChangeNotificationTest, TheValueCountsFromOldToNewWithItsMarkAndBar) {
    Change("gold", 2.5f, 12);
    VariableChangeNotification& popup = *Popups()[0];
    // Values are shown whole and a half is not rounded up: 2.5 gives 2 here, and 12.5 gives 12
    // further down.
    EXPECT_EQ(popup.valueText->GetText(), "2");
    EXPECT_EQ(popup.Transform().AnchoredPosition(), (Vector2{200, 0}));
    EXPECT_TRUE(popup.increaseIcon->ActiveSelf());
    EXPECT_FALSE(popup.decreaseIcon->ActiveSelf());
    EXPECT_EQ(popup.fillImage->GetColor(), (Color{0, 1, 0, 1}));
    run->Seconds(0.5f);
    EXPECT_NEAR(popup.Transform().AnchoredPosition().x, 0, 0.5f);
    EXPECT_GT(popup.fillImage->FillAmount(), 0.3f);
    run->Seconds(0.6f);
    EXPECT_EQ(popup.valueText->GetText(), "12");
    EXPECT_FLOAT_EQ(popup.fillImage->FillAmount(), 1);
    EXPECT_EQ(popup.fillImage->GetColor(), (Color{1, 1, 1, 1}));

    // A string that holds a number is accepted like a number.
    Change("gem", VariableValue("12.5"), 3);
    // The gold popup is still live, and the newest one is last in the list.
    VariableChangeNotification& down = *FindObjectsOfType<VariableChangeNotification>().back();
    EXPECT_EQ(down.valueText->GetText(), "12");
    EXPECT_TRUE(down.decreaseIcon->ActiveSelf());
    EXPECT_EQ(down.fillImage->GetColor(), (Color{1, 0, 0, 1}));

    // An unchanged value gets the up icon, but its bar stays empty.
    Change("a", 3, 3);
    VariableChangeNotification& same = *FindObjectsOfType<VariableChangeNotification>().back();
    run->Seconds(1.1f);
    EXPECT_TRUE(same.increaseIcon->ActiveSelf());
    EXPECT_FLOAT_EQ(same.fillImage->FillAmount(), 0);
}

TEST_F(VariableChangeNotificationTest, APopupStillShownIsUsedAgainAndGoesAfterItsTime) {
    Change("gold", 0, 5);
    run->Seconds(1.5f);
    Change("gold", 5, 9);
    ASSERT_EQ(Popups().size(), 1u);
    // This is 3.6 s after the first show but only 2.1 s after the second. The popup is already on
    // its way out, and 0.6 s later it is gone, so one show lasts between 2.1 and 2.7 s. Counted
    // from the first show, it would have ended before this check.
    run->Seconds(2.1f);
    EXPECT_EQ(Popups().size(), 1u) << "the second show restarted its time";
    EXPECT_TRUE(Popups()[0]->IsHiding());
    run->Seconds(0.6f);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(VariableChangeNotificationTest, FiveLivePopupsAtMostAndClosedOnesFreeTheirPlaces) {
    for (const char* name : {"gold", "gem", "a", "b", "c"})
        Change(name, 0, 1);
    EXPECT_EQ(Rows(Popups()), (std::vector<float>{-440, -330, -220, -110, 0}));
    // The sixth variable pushes out gold, the first one shown. No frame runs in between: the old
    // popup is marked and the rows are filled again within the call.
    Change("d", 0, 1);
    ASSERT_EQ(Popups().size(), 5u);
    EXPECT_EQ(Popups()[0]->variableNameText->GetText(), "gem") << "the oldest went";
    // All five rows are taken again, with neither a gap at the top nor a sixth row at -550.
    EXPECT_EQ(Rows(Popups()), (std::vector<float>{-440, -330, -220, -110, 0}));

    run->Seconds(3);
    EXPECT_TRUE(Popups().empty());
    for (const char* name : {"e", "a", "b"})
        Change(name, 1, 2);
    EXPECT_EQ(Rows(Popups()), (std::vector<float>{-220, -110, 0})) << "from the top again, not all in the fifth place";
}

TEST_F(VariableChangeNotificationTest, ValuesThatAreNoNumbersAndAMissingTemplateShowNothing) {
    // The result comes back through a reference, hence the lambda. True counts as 1, so a boolean
    // variable can have a popup too.
    EXPECT_FLOAT_EQ(([] {
                        float number = 0;
                        VariableChangeNotificationManager::TryParseValue(VariableValue(true), number);
                        return number;
                    })(),
                    1);
    Change("gold", VariableValue("abc"), 1);
    EXPECT_EQ(Logged("[VIP系统] 无法转换为数值，跳过弹窗: gold"), 1);
    // An empty value is refused like text that is no number, with the same line, so the count goes
    // up to 2.
    Change("gold", VariableValue(), 1);
    EXPECT_EQ(Logged("[VIP系统] 无法转换为数值，跳过弹窗: gold"), 2);

    // Without a template of its own the manager looks for the built-in one. None is registered
    // yet, so both the failed load and the popup that could not be made are logged.
    notifications->notificationPrefab = {};
    Change("gem", 0, 1);
    EXPECT_EQ(Logged("[VariableChangeNotificationManager] 无法从 Resources 加载弹窗预制体: Prefab/UI/NotionPrefab"), 1);
    EXPECT_EQ(Logged("[VIP系统] 无法创建弹窗: notificationPrefab=False, notificationContainer=True"), 1);

    // The earlier failure is not remembered: the next change finds the template and shows the
    // test's only popup.
    BuiltInResources::RegisterTemplate("Prefab/UI/NotionPrefab", PopupTemplate());
    Change("gem", 1, 2);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(VariableChangeNotificationTest, SwitchedOffItIgnoresChangesAndSwitchedOnItHearsThemOnce) {
    VariableChangeNotificationManager::DisableNotifications();
    // This call does not go through the store's event, so the switch has to work inside the
    // handler too, not just by unsubscribing.
    Change("gold", 0, 1);
    EXPECT_TRUE(Popups().empty());
    VariableChangeNotificationManager::EnableNotifications();
    VariableChangeNotificationManager::EnableNotifications();
    EXPECT_EQ(VariableChangeNotificationManager::Instance(), notifications);
    // Switching on twice must not subscribe twice, or each change would be handled two times.
    EXPECT_EQ(store->OnVariableChanged.Count(), 1);
}

TEST_F(VariableChangeNotificationTest, AVariableDisplayShowsTheValueInItsFormat) {
    store->SetVariable("gold", 25);
    GameObject& object = GameObject::Create("Display");
    // Inactive until the fields are set, so the display starts with its name, format and targets
    // in place.
    object.SetActive(false);
    VariableDisplay& display = object.AddComponent<VariableDisplay>();
    display.variableName = "gold";
    display.displayFormat = "金币：{value}个";
    display.valueText = &object.AddComponent<Text>();
    display.iconImage = &GameObject::Create("Icon", &object).AddComponent<Image>();
    object.SetActive(true);
    run->Frames(1);
    EXPECT_EQ(display.valueText->GetText(), "金币：25个");
    // Only the image component is switched off, not its object.
    EXPECT_FALSE(display.iconImage->IsEnabled()) << "no icon path";

    store->SetVariable("gold", 26);
    // The display does not listen to the store: without an interval it keeps the old number. With
    // 0.1 s set, the 0.2 s below are enough for a refresh.
    run->Frames(5);
    EXPECT_EQ(display.valueText->GetText(), "金币：25个") << "no periodic refresh";
    display.refreshInterval = 0.1f;
    run->Seconds(0.2f);
    EXPECT_EQ(display.valueText->GetText(), "金币：26个");

    // An unknown variable with an empty format gives the placeholder text.
    display.variableName = "nothing";
    display.displayFormat.clear();
    display.RefreshDisplay();
    EXPECT_EQ(display.valueText->GetText(), "无");
}

}  // namespace
}  // namespace Reelplot::Testing
