/*
 * Checks which listener gets a press of the back key: the highest priority first, the next one
 * when a handler declines or fails, and nobody during the cool-down after a press. Most tests
 * inject Escape and run a frame, with screens that append their names to a shared list; one drives
 * the manager directly with plain callbacks. The last follows a press through to the request to
 * quit. Waits of 0.6 seconds between presses are there to get past the cool-down.
 */
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "ui/common/application_quit_handler.h"
#include "ui/common/back_button_handler.h"
#include "ui/common/back_button_manager.h"
#include "ui/common/back_button_quit_example.h"
#include "ui_common_run.h"

#include <stdexcept>

namespace Reelplot::Testing {
namespace {

class BackButtonTest : public UiCommonRun {
protected:
    BackButtonTest() { run->Seconds(0.5f); }  // Past the cool-down that game time starts inside.

    void PressEscape() {
        // The injected key is seen only when a frame runs, so each press also moves game time on a
        // little.
        InputInjection::KeyPress(Key::Escape);
        run->Frames(1);
    }

    /// A screen whose handler the scene set up, writing its name when it gets the press.
    BackButtonHandler& Screen(const std::string& name, int priority) {
        GameObject& object = GameObject::Create(name);
        // Kept inactive until the fields are filled in, so that the handler comes alive with its
        // name, priority and event already set.
        object.SetActive(false);
        BackButtonHandler& handler = object.AddComponent<BackButtonHandler>();
        handler.listenerName = name;
        handler.priority = priority;
        // The scene event is optional and starts out absent; it has to be created before anything
        // can be bound to it.
        handler.onBackButtonPressed.emplace();
        handler.onBackButtonPressed->AddBound(nullptr, [this, name] { heard.push_back(name); });
        object.SetActive(true);
        return handler;
    }

    // Names of the screens that got a press, in order; a press that nobody took leaves it
    // unchanged.
    std::vector<std::string> heard;
};

// Shop and dialog tie at priority 10, so the order in which they were created decides between
// them.
TEST_F(BackButtonTest, EscapeClosesOnlyTheTopmostScreen) {
    BackButtonHandler& game = Screen("game", 0);
    BackButtonHandler& shop = Screen("shop", 10);
    Screen("dialog", 10);
    EXPECT_EQ(BackButtonManager::Instance()->GetListenerCount(), 3);
    PressEscape();
    EXPECT_EQ(heard, std::vector<std::string>{"shop"}) << "the first of equal priorities";

    // Hiding the shop takes it out of the running without unregistering it, so the press falls to
    // the dialog and the count stays at 3.
    shop.Object().SetActive(false);
    run->Seconds(0.6f);
    PressEscape();
    EXPECT_EQ(heard, (std::vector<std::string>{"shop", "dialog"}));
    EXPECT_EQ(BackButtonManager::Instance()->GetListenerCount(), 3) << "a hidden screen keeps its place";

    // Destruction, unlike hiding, removes the listener: the game and the still hidden shop make 2.
    Destroy(&GameObject::Find("dialog")->Root());
    run->Seconds(0.6f);
    PressEscape();
    EXPECT_EQ(heard.back(), "game");
    EXPECT_EQ(BackButtonManager::Instance()->GetListenerCount(), 2);
    EXPECT_TRUE(game.IsRegistered());
}

TEST_F(BackButtonTest, PressesWithinTheCoolDownAreIgnored) {
    Screen("game", 0);
    PressEscape();
    run->Seconds(0.3f);
    PressEscape();
    EXPECT_EQ(heard.size(), 1u);
    // Only 0.2 seconds after the ignored press but about 0.5 after the first: an ignored press
    // does not start the cool-down again.
    run->Seconds(0.2f);
    PressEscape();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(BackButtonTest, AStartUpPressIsIgnored) {
    // A fresh run discards the half second the fixture waited, so the press falls into the
    // cool-down at the start.
    StartRun();
    Screen("game", 0);
    PressEscape();
    EXPECT_TRUE(heard.empty());
}

TEST_F(BackButtonTest, AHandlerThatDeclinesOrThrowsPassesThePressOn) {
    BackButtonManager& manager = *BackButtonManager::Instance();
    std::vector<std::string> calls;
    manager.RegisterListener(
        "low",
        [&calls] {
            calls.push_back("low");
            return true;
        },
        0);
    manager.RegisterListener(
        "declines",
        [&calls] {
            calls.push_back("declines");
            return false;
        },
        5);
    // At 9 it is the first active listener to be asked, so its exception has to be caught and
    // logged before the lower ones can get their turn.
    manager.RegisterListener(
        "throws", []() -> bool { throw std::runtime_error("坏了"); }, 9);
    // The final false registers it switched off: despite the top priority of 20 it is skipped
    // until it is activated by the returned id.
    const std::string inactive = manager.RegisterListener(
        "inactive",
        [&calls] {
            calls.push_back("inactive");
            return true;
        },
        20, false);
    // A null callback is refused: the id comes back empty, an error is logged and the listener
    // count does not grow.
    EXPECT_TRUE(manager.RegisterListener("none", nullptr).empty());
    EXPECT_EQ(Logged("【返回按钮管理器】无法注册监听器：处理函数为空"), 1);

    manager.TriggerBackButton();
    EXPECT_EQ(calls, (std::vector<std::string>{"declines", "low"}));
    EXPECT_EQ(Logged("【返回按钮管理器】监听器 throws 处理返回按钮事件时发生异常：坏了"), 1);

    // Once active it is asked first and accepts, so neither "declines" nor "low" is called again.
    manager.SetListenerActive(inactive, true);
    run->Seconds(0.6f);
    manager.TriggerBackButton();
    EXPECT_EQ(calls.back(), "inactive");
    manager.UnregisterListener(inactive);
    // An unknown id is ignored: four were registered and one removed, which leaves 3.
    manager.UnregisterListener("no such id");
    EXPECT_EQ(manager.GetListenerCount(), 3);
}

TEST_F(BackButtonTest, AHandlerWithoutSceneEventOrSubscriberLetsThePressThrough) {
    Screen("game", 0);
    GameObject& object = GameObject::Create("code");
    object.SetActive(false);
    BackButtonHandler& bare = object.AddComponent<BackButtonHandler>();
    bare.priority = 5;
    object.SetActive(true);
    PressEscape();
    EXPECT_EQ(heard, std::vector<std::string>{"game"});
    // With neither a scene event nor a subscriber it reports the press as not handled, which is
    // why the lower-priority game got it.
    EXPECT_FALSE(bare.HandleBackButton());

    int subscribed = 0;
    // A subscriber added in code is enough to make the handler take the press, so the game hears
    // nothing more.
    bare.OnBackButtonPressed.Add(nullptr, [&subscribed] { ++subscribed; });
    run->Seconds(0.6f);
    PressEscape();
    EXPECT_EQ(subscribed, 1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BackButtonTest, TheQuitExampleQuitsOnTheBackKey) {
    GameObject& object = GameObject::Create("Quit");
    object.AddComponent<BackButtonQuitExample>();
    run->Frames(1);
    // The test adds only the example component, yet a quit handler is expected on the same object
    // after one frame.
    ApplicationQuitHandler& quit = *object.GetComponent<ApplicationQuitHandler>();
    std::vector<std::string> told;
    quit.OnBeforeQuit.Add(nullptr, [&told] { told.push_back("before"); });
    quit.onQuitConfirmed.AddBound(nullptr, [&told] { told.push_back("confirmed"); });
    quit.OnQuitCancelled.Add(nullptr, [&told] { told.push_back("cancelled"); });
    EXPECT_EQ(quit.GetConfirmationMessage(), "确定要退出游戏吗？");

    // Cancelling notifies its own subscribers and requests no quit. The key press afterwards goes
    // straight to "before" and "confirmed", with no further question in between.
    quit.CancelQuit();
    EXPECT_FALSE(FrameLoop::QuitRequested());
    PressEscape();
    EXPECT_EQ(told, (std::vector<std::string>{"cancelled", "before", "confirmed"}));
    EXPECT_TRUE(FrameLoop::QuitRequested());
}

}  // namespace
}  // namespace Reelplot::Testing
