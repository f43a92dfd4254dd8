/*
 * Drives three on-screen test tools through debug commands, key presses and taps, then reads the
 * outcome from the log, the visible texts and the components' fields. The fixture adds a canvas to
 * the foundation run; each test creates its component, lets a frame or two pass so that it can
 * start, and then acts. No video really plays on this build, so the tests raise the player's ended
 * and error events by hand.
 */
#include "devtools/overlay_choice_test.h"
#include "devtools/test_native_video.h"
#include "devtools/we_chat_video_layer_test.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui_scene.h"
#include "foundation/debug_commands.h"
#include "foundation/foundation_run.h"
#include "player/video/we_chat_native_video_player.h"
#include "ui/common/transparent_click_handler.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
namespace Tools = Reelplot::Test;

class ScreenTestComponents : public FoundationRun {
protected:
    // For commands that must succeed; a failure reports the line together with the command's own
    // message.
    void Run(std::string_view line) {
        const DebugCommandResult result = DebugCommands::Current().RunLine(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.message;
    }

    bool Logged(std::string_view part) const {
        for (const std::string& text : Texts())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Finds the text on screen and taps the middle of its visible area, so the tap goes through
    // normal hit testing. The ASSERT leaves only this helper: when the text is missing the test
    // itself carries on without a tap.
    void TapText(const std::string& text) {
        GameObject* target = UiQuery::FindVisibleText(text);
        ASSERT_NE(target, nullptr) << text;
        Pointer{*run}.Tap(UiQuery::VisibleArea(*target).Center());
    }

    // Initialised after the FoundationRun base, so whatever the base constructor sets up is there
    // when the canvas is made.
    GameObject& canvas = MakeCanvas();
};

TEST_F(ScreenTestComponents, TheOverlayChoiceCoversItsContainerEvenWithoutAPicture) {
    GameObject& lone = GameObject::Create("Lone");
    lone.AddComponent<Tools::OverlayChoiceTest>();
    run->Frames(1);
    EXPECT_TRUE(Logged("测试容器未设置"));

    GameObject& container = MakeBox("Container", canvas, {0, 0}, {400, 300});
    GameObject& host = GameObject::Create("Host");
    // Kept inactive while the component is added, so that the container and the emptied path are
    // in place before it starts. The lone component above shows what starting without a container
    // does: it only logs.
    host.SetActive(false);
    Tools::OverlayChoiceTest& test = host.AddComponent<Tools::OverlayChoiceTest>();
    test.testContainer = &container;
    test.testImagePath.clear();
    host.SetActive(true);
    run->Frames(1);
    ASSERT_EQ(container.ChildCount(), 1);
    GameObject& choice = container.Child(0);
    EXPECT_EQ(choice.Name(), "TestOverlayChoice");
    // With no picture the image is white at alpha 0.01: too faint to notice, yet still a raycast
    // target, so it can take clicks over the whole 400-wide container.
    EXPECT_EQ(choice.GetComponent<Image>()->GetColor(), (Color{1, 1, 1, 0.01f}));
    EXPECT_TRUE(choice.GetComponent<Image>()->RaycastTarget());
    EXPECT_NEAR(UiQuery::VisibleArea(choice).width, 400, 0.5f);
    TransparentClickHandler& handler = *choice.GetComponent<TransparentClickHandler>();
    EXPECT_EQ(handler.transparencyThreshold, 0.1f);

    int clicks = 0;
    handler.OnTransparentClick = [&clicks] { ++clicks; };
    Run("OverlayChoiceTest.TestTransparentClickHandler");
    EXPECT_EQ(clicks, 1);

    // A path with no picture behind it warns and leaves the same nearly invisible image.
    Run("set OverlayChoiceTest.testImagePath Images/none");
    Run("OverlayChoiceTest.RecreateTestChoice");
    // Still one child straight after the command, with no frame in between: recreating replaces
    // the earlier overlay instead of stacking a second one.
    ASSERT_EQ(container.ChildCount(), 1);
    EXPECT_EQ(container.Child(0).GetComponent<Image>()->GetColor().a, 0.01f);
    EXPECT_TRUE(Logged("【测试】无法加载测试图片: Images/none"));
}

TEST_F(ScreenTestComponents, TheNativeVideoTestPlaysFromItsKeysUnlessTheyAreTypedIntoAField) {
    GameObject& host = GameObject::Create("Host");
    WeChatNativeVideoPlayer& player = host.AddComponent<WeChatNativeVideoPlayer>();
    WeChatVideoUIOverlay& overlay = host.AddComponent<WeChatVideoUIOverlay>();
    TestNativeVideo& test = host.AddComponent<TestNativeVideo>();
    GameObject& status = MakeBox("Status", canvas, {0, 200}, {600, 60});
    test.statusText = &status.AddComponent<Text>();
    test.testVideoUrl = "https://cdn.test/clip.mp4";
    run->Frames(1);
    EXPECT_EQ(test.nativeVideoPlayer.Get(), &player) << "found in the scene";
    EXPECT_EQ(test.statusText->GetText(), "准备就绪，按T键测试原生Video播放");

    GameObject& field = MakePanel("Field", canvas, {0, -200}, {400, 60});
    field.AddComponent<InputField>();
    // While an input field is selected, T is text being typed and must not start playback. The
    // same key works once the selection is cleared.
    EventSystem::SetSelectedObject(&field);
    InputInjection::KeyPress(Key::T);
    run->Frames(1);
    EXPECT_EQ(player.currentUrl, "");
    EventSystem::SetSelectedObject(nullptr);

    InputInjection::KeyPress(Key::T);
    run->Frames(1);
    // The player records the address even though it then logs that it needs the WeChat mini game
    // environment, so the field shows that the key press got through.
    EXPECT_EQ(player.currentUrl, "https://cdn.test/clip.mp4");
    EXPECT_EQ(test.statusText->GetText(), "正在加载视频...");
    EXPECT_TRUE(Logged("【微信原生Video】仅在微信小游戏环境下可用"));
    EXPECT_TRUE(Logged("【Video UI】覆盖层未创建，先创建覆盖层"));

    InputInjection::KeyPress(Key::F);
    run->Frames(1);
    EXPECT_FALSE(player.useFullScreen);
    // The test component was never handed this overlay, yet a skip on it changes the status text,
    // so the two are connected when the component starts.
    overlay.OnSkipButtonClickedCallback("");
    EXPECT_EQ(test.statusText->GetText(), "视频已停止");
    player.OnVideoError.Raise("解码失败");
    EXPECT_EQ(test.statusText->GetText(), "错误: 解码失败");

    // The scene is searched for a player at start only. The player still sits on the host here,
    // but the command reports it as not set instead of looking again.
    test.nativeVideoPlayer = nullptr;
    Run("TestNativeVideo.TestPlayVideo");
    EXPECT_EQ(test.statusText->GetText(), "错误：WeChatNativeVideoPlayer未设置");
}

TEST_F(ScreenTestComponents, TheVideoLayerTestRefusesThePlaceholderAndCountsInteractionFromTheSecondTap) {
    GameObject& host = GameObject::Create("Host");
    WeChatNativeVideoPlayer& player = host.AddComponent<WeChatNativeVideoPlayer>();
    WeChatVideoLayerTest& test = host.AddComponent<WeChatVideoLayerTest>();
    run->Frames(2);
    const std::vector<std::string> texts = UiQuery::VisibleTexts();
    EXPECT_THAT(texts, Contains(HasSubstr("✓ 测试就绪")));
    EXPECT_THAT(texts, Contains("UI点击次数：0"));
    EXPECT_TRUE(Logged("【视频层级测试】❌ 未找到Main Camera！"));
    // Over the game, only its button takes taps: the game's controls under its texts stay clickable.
    for (const GameObject* shown : {&test.statusText->Object(), UiQuery::FindVisibleText("UI点击次数：0")}) {
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(UiQuery::HitTest(UiQuery::VisibleArea(*shown).Center()), nullptr) << shown->Name();
    }

    TapText("🎬 点击播放测试视频");
    EXPECT_FALSE(test.isTestRunning);
    EXPECT_TRUE(Logged("【视频层级测试】❌ 请设置有效的测试视频URL！"));
    EXPECT_THAT(test.statusText->GetText(), HasSubstr("请在Inspector中设置testVideoUrl"));

    Run("set WeChatVideoLayerTest.testVideoUrl https://cdn.test/layer.mp4");
    // Cleared so that the counts below do not depend on the refused tap. The play button's own tap
    // makes 1, which the report still calls untested; the retry tap makes 2 and the interaction
    // button 3, which it accepts.
    test.uiClickCount = 0;
    TapText("🎬 点击播放测试视频");
    EXPECT_TRUE(test.isTestRunning);
    EXPECT_EQ(player.currentUrl, "https://cdn.test/layer.mp4");
    player.OnVideoEnded.Raise();
    EXPECT_THAT(test.statusText->GetText(), HasSubstr("• UI可交互：⚠️ 未测试"));
    EXPECT_THAT(UiQuery::VisibleTexts(), Contains("🔄 再次测试"));

    TapText("🔄 再次测试");
    TapText("点击测试UI交互");
    EXPECT_THAT(UiQuery::VisibleTexts(), Contains("UI点击次数：3\n✓ UI交互正常！"));
    player.OnVideoEnded.Raise();
    EXPECT_THAT(test.statusText->GetText(), HasSubstr("• UI可交互：✓ 是\n• 点击次数：3\n\n配置成功！"));

    // A test that never saw its video start, as on this build, warns once its check is due.
    Run("WeChatVideoLayerTest.StartVideoTest");
    // The error arrives before the delayed check. A second later the warning is in the log while
    // the status text still shows the error, so the check does not overwrite it.
    player.OnVideoError.Raise("网络错误");
    run->Seconds(1);
    EXPECT_TRUE(Logged("【视频层级测试】⚠️ 视频可能未开始播放，请检查："));
    EXPECT_THAT(test.statusText->GetText(), HasSubstr("❌ 视频播放错误\n\n网络错误"));
}

}  // namespace
}  // namespace Reelplot::Testing
