/*
 * Checks the red dot events from the stored flag up to the dot on a button. The manager keeps the
 * state of each named event and writes it to storage; listeners and indicators register with it
 * and are called when the state changes. Storage outlives StartRun while the manager is built
 * anew, which is how a restart is played out.
 */
#include "foundation/storage_manager.h"
#include "ui/common/red_dot_event_manager.h"
#include "ui/common/red_dot_indicator.h"
#include "ui_common_run.h"

#include <stdexcept>

namespace Reelplot::Testing {
namespace {

using RedDotTest = UiCommonRun;

/// Counts what it hears from the manager.
struct Listener : Component {
    // Kept in order, so one comparison checks both the number of calls and their sequence.
    std::vector<bool> heard;
    void Hear(bool isActive) { heard.push_back(isActive); }
    void ThrowWhenActive(bool isActive) {
        if (isActive)
            throw std::runtime_error("坏了");
    }
};

TEST_F(RedDotTest, AnEventSurvivesARestartAndIsListedOnlyOnceLookedAt) {
    RedDotEventManager::Instance()->TriggerEvent("战令商品解锁");
    EXPECT_TRUE(StorageManager::GetBool("RedDotEvent_战令商品解锁_Active"));

    // The new manager can know of the event only through its stored flag.
    StartRun();
    RedDotEventManager& manager = *RedDotEventManager::Instance();
    EXPECT_TRUE(manager.GetAllActiveEvents().empty());
    // Asking for the event by name brings its stored state into the manager, so this line has to
    // stand between the two list checks.
    EXPECT_TRUE(manager.IsEventActive("战令商品解锁"));
    EXPECT_EQ(manager.GetAllActiveEvents(), std::vector<std::string>{"战令商品解锁"});
    EXPECT_TRUE(manager.Object().IsPersistent());
}

TEST_F(RedDotTest, RepeatedChangesNeitherStoreNorNotifyAndEmptyNamesWarn) {
    RedDotEventManager& manager = *RedDotEventManager::Instance();
    Listener& listener = GameObject::Create("L").AddComponent<Listener>();
    manager.RegisterListener("商店道具可购买", {&listener, &Listener::Hear});
    // The same callback registered twice counts once; otherwise each entry in `heard` would appear
    // double.
    manager.RegisterListener("商店道具可购买", {&listener, &Listener::Hear});
    manager.TriggerEvent("商店道具可购买");
    // With the key removed, a second write would show up as a key that exists again.
    StorageManager::DeleteKey("RedDotEvent_商店道具可购买_Active");
    manager.TriggerEvent("商店道具可购买");
    EXPECT_FALSE(StorageManager::HasKey("RedDotEvent_商店道具可购买_Active"));
    manager.CompleteEvent("商店道具可购买");
    manager.CompleteEvent("商店道具可购买");
    // Registration reports the current state at once, which gives the first false; then come one
    // trigger and one completion, and the repeats add nothing.
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, false}));

    manager.TriggerEvent("");
    manager.CompleteEvent("");
    manager.RegisterListener("x", {});
    EXPECT_EQ(Logged("[小红点系统] 事件ID不能为空"), 2);
    EXPECT_EQ(Logged("[小红点系统] 注册监听器失败：eventId或callback为空"), 1);
}

TEST_F(RedDotTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    RedDotEventManager& manager = *RedDotEventManager::Instance();
    Listener& first = GameObject::Create("A").AddComponent<Listener>();
    Listener& second = GameObject::Create("B").AddComponent<Listener>();
    // Registering calls back with false, which does not throw, so the one logged exception comes
    // from the trigger.
    manager.RegisterListener("e", {&first, &Listener::ThrowWhenActive});
    manager.RegisterListener("e", {&second, &Listener::Hear});
    manager.TriggerEvent("e");
    EXPECT_EQ(Logged("[小红点系统] 监听器回调异常: 坏了"), 1);
    EXPECT_EQ(second.heard, (std::vector<bool>{false, true}));
    // The event is stored as active although a listener threw.
    EXPECT_TRUE(StorageManager::GetBool("RedDotEvent_e_Active"));
}

TEST_F(RedDotTest, AnIndicatorShowsItsDotWhileAnyOfItsEventsIsActive) {
    RedDotEventManager& manager = *RedDotEventManager::Instance();
    manager.TriggerEvent("有可购买商品");
    GameObject& button = GameObject::Create("Button");
    GameObject& dot = GameObject::Create("Dot", &button);
    dot.SetActive(false);
    // The button stays inactive while the indicator is filled in, so that enabling it finds both
    // the names and the dot.
    button.SetActive(false);
    RedDotIndicator& indicator = button.AddComponent<RedDotIndicator>();
    indicator.listenEvents = {"有可购买商品", "战令成功激活"};
    indicator.redDotObject = &dot;
    button.SetActive(true);
    // The event was triggered before the indicator existed, so the dot comes from the state found
    // on enabling, not from a change.
    EXPECT_TRUE(dot.ActiveSelf());

    manager.TriggerEvent("战令成功激活");
    manager.CompleteEvent("有可购买商品");
    // One of the two events is still active, and one is enough.
    EXPECT_TRUE(dot.ActiveSelf());
    manager.CompleteEvent("战令成功激活");
    EXPECT_FALSE(dot.ActiveSelf());

    // Disabled, it hears nothing; enabled again, it catches up at once.
    indicator.SetEnabled(false);
    manager.TriggerEvent("战令成功激活");
    EXPECT_FALSE(dot.ActiveSelf());
    indicator.SetEnabled(true);
    EXPECT_TRUE(dot.ActiveSelf());

    // Clearing tells no one: the dot stays until the next refresh.
    manager.ClearAllEvents();
    EXPECT_TRUE(dot.ActiveSelf());
    // The fallback is true, so only a flag stored as false passes; a deleted key would not.
    EXPECT_FALSE(StorageManager::GetBool("RedDotEvent_战令成功激活_Active", true));
    indicator.RefreshDisplay();
    EXPECT_FALSE(dot.ActiveSelf());
}

TEST_F(RedDotTest, AddingAndRemovingNamesRegistersWhileEnabled) {
    RedDotEventManager& manager = *RedDotEventManager::Instance();
    GameObject& button = GameObject::Create("Button");
    GameObject& dot = GameObject::Create("Dot", &button);
    dot.SetActive(false);
    RedDotIndicator& indicator = button.AddComponent<RedDotIndicator>();
    indicator.redDotObject = &dot;
    manager.TriggerEvent("a");
    // The event is already active, so adding its name lights the dot without a new trigger.
    indicator.AddListenEvent("a");
    indicator.AddListenEvent("a");
    indicator.AddListenEvent("");
    EXPECT_TRUE(dot.ActiveSelf());
    // The repeated name and the empty one are both left out of the list.
    EXPECT_EQ(indicator.GetListenEvents(), std::vector<std::string>{"a"});

    indicator.RemoveListenEvent("a");
    manager.CompleteEvent("a");
    EXPECT_TRUE(dot.ActiveSelf());  // No longer listening.
    EXPECT_TRUE(indicator.GetListenEvents().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
