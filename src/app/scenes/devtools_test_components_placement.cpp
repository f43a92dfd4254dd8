/*
 * Places the developer test components in two ways. Those with nothing to show share one active
 * object and start by themselves; the others each get an inactive object through PlaceShownByHand,
 * which registers their console commands and hands the component back so that the caller can fill
 * in its widgets, players and settings. Two of them take a video address from the current scene's
 * settings, which must therefore be loaded before placement.
 */
#include "app/scenes/devtools_test_components_placement.h"

#include "app/scene_settings.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "devtools/by_hand_operations.h"
#include "devtools/condition_test_components.h"
#include "devtools/expression_test_components.h"
#include "devtools/json_test.h"
#include "devtools/log_test_example.h"
#include "devtools/multi_project_test.h"
#include "devtools/overlay_choice_test.h"
#include "devtools/shop_logic_test.h"
#include "devtools/test_native_video.h"
#include "devtools/we_chat_video_layer_test.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "player/video/we_chat_native_video_player.h"

namespace Reelplot {

using namespace Engine;

namespace {

/// Those that act on the story's variables, the shop and the JSON reader; they have nothing to show.
void PlaceRunningTests() {
    GameObject& host = GameObject::Create("DeveloperTestComponents");
    host.AddComponent<Test::ComplexExpressionEffectTest>();
    host.AddComponent<Test::SimpleExpressionTest>();
    host.AddComponent<Test::DynamicTextTest>();
    host.AddComponent<Test::ExpressionTest>();
    host.AddComponent<Test::StoryPlayer条件测试>();
    host.AddComponent<Test::概率视频测试>();
    host.AddComponent<Test::快速概率测试>();
    host.AddComponent<ShopLogicTest>();
    host.AddComponent<JsonTest>();
}

/// An inactive object for a component that draws, with its "Show" and "Hide" commands and, already now, its own.
template <class T>
T& PlaceShownByHand(GameObject& object, const char* name) {
    // Switched off before the component is added, so that it does not start up here: callers set
    // its fields through the returned reference, and these must be in place by the time it is
    // first shown.
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    // Called by hand because the component has not started yet; its commands would otherwise have
    // to wait for the first Show. T must provide this method.
    component.RegisterCommands();
    RegisterShowAndHide(object, name);
    return component;
}

void PlaceOverlayChoiceTest(GameObject& canvas) {
    GameObject& container = Widgets::MakePanel(canvas, "OverlayChoiceTest");
    Widgets::Place(container, {0.5f, 0.5f}, {640, 360});
    Test::OverlayChoiceTest& test = PlaceShownByHand<Test::OverlayChoiceTest>(container, "OverlayChoiceTest");
    // The container is the very panel the test sits on, so Show and Hide switch both together.
    test.testContainer = &container;
}

void PlaceNativeVideoTest(GameObject& canvas) {
    GameObject& panel = Widgets::MakePanel(canvas, "TestNativeVideo");
    Widgets::Place(panel, {0.5f, 0.5f}, {760, 260});
    Text& status = Widgets::MakeLabel(panel, "Status", "", Theme::captionSize);
    status.SetAlignment(TextAnchor::MiddleCenter);
    // The offset reaches the label's middle: 40 is half its height of 80, which puts its top edge
    // one spacing below the panel's.
    Widgets::Place(status.Object(), {0.5f, 1}, {700, 80}, {0, -Theme::spacing - 40});
    Button& button = Widgets::MakeButton(panel, "TestButton", "播放测试视频");
    Widgets::Place(button.Object(), {0.5f, 0}, {Theme::buttonWidth, Theme::tapTarget},
                   {0, Theme::spacing + Theme::tapTarget / 2});
    panel.SetActive(false);
    TestNativeVideo& test = PlaceShownByHand<TestNativeVideo>(panel, "TestNativeVideo");
    // The player and its overlay join the test on the panel that is already inactive, so they too
    // wait for Show.
    test.nativeVideoPlayer = &panel.AddComponent<WeChatNativeVideoPlayer>();
    test.uiOverlay = &panel.AddComponent<WeChatVideoUIOverlay>();
    test.statusText = &status;
    test.testButton = &button;
    // A missing field, or one that is not a string, leaves the component's own default address;
    // the null check must come before the type check.
    if (const Json* url = CurrentSceneSettings().Field("TestNativeVideo", "testVideoUrl"); url && url->is_string())
        test.testVideoUrl = url->get<std::string>();
}

void PlaceVideoLayerTest() {
    GameObject& object = GameObject::Create("WeChatVideoLayerTest");
    WeChatVideoLayerTest& test = PlaceShownByHand<WeChatVideoLayerTest>(object, "WeChatVideoLayerTest");
    test.videoPlayer = &object.AddComponent<WeChatNativeVideoPlayer>();
    if (const Json* url = CurrentSceneSettings().Field("WeChatVideoLayerTest", "testVideoUrl"); url && url->is_string())
        test.testVideoUrl = url->get<std::string>();
}

}  // namespace

void PlaceDeveloperTestComponents(GameObject& canvas) {
    PlaceRunningTests();
    PlaceOverlayChoiceTest(canvas);
    PlaceNativeVideoTest(canvas);
    PlaceVideoLayerTest();
    // The name serves twice, for the object and as the prefix of its commands, as in
    // "LogTestExample.Show".
    PlaceShownByHand<Test::LogTestExample>(GameObject::Create("LogTestExample"), "LogTestExample");
    // It files every analytics record of the game under its test project, so only a developer starts it.
    PlaceShownByHand<MultiProjectTest>(GameObject::Create("MultiProjectTest"), "MultiProjectTest");
}

}  // namespace Reelplot
