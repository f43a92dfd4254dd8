/*
 * Drives the native video player by hand and shows on a status text what it reports back. Start
 * looks for a player and an overlay where none is assigned and subscribes to their events; the
 * keys, the button and the commands then lead to TestPlayVideo or StopVideo. Playback answers
 * through the event handlers, which update the status, and the skip button also stops the video.
 * OnDestroy withdraws from the player and the overlay, whichever of them still exists.
 */
#include "devtools/test_native_video.h"

#include "devtools/by_hand_operations.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/debug_commands.h"
#include "player/video/we_chat_native_video_player.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

/// Keys typed into a text field, the debug console's among them, are text, not shortcuts.
bool IsTypingInAField() {
    const GameObject* selected = Engine::EventSystem::SelectedObject();
    // A selected object without an input field, such as a button just clicked, leaves the
    // shortcuts working.
    return selected && selected->GetComponent<Engine::InputField>();
}

}  // namespace

void TestNativeVideo::Awake() {
    RegisterCommands();
}

void TestNativeVideo::Start() {
    if (Engine::Button* button = testButton.Get())
        button->onClick.Add(this, &TestNativeVideo::TestPlayVideo);
    // An assigned player wins over the search. The search runs only here, so a player created
    // later is not picked up, and TestPlayVideo then reports it as not set.
    if (!nativeVideoPlayer) {
        nativeVideoPlayer = Engine::FindObjectOfType<WeChatNativeVideoPlayer>();
        if (!nativeVideoPlayer)
            Engine::LogError("【测试】❌ 未找到WeChatNativeVideoPlayer，请在Inspector中指定");
    }
    // The overlay is optional: without one the video plays with no skip button, and no error is
    // logged.
    if (!uiOverlay)
        uiOverlay = Engine::FindObjectOfType<WeChatVideoUIOverlay>();
    if (WeChatNativeVideoPlayer* player = nativeVideoPlayer.Get()) {
        player->OnVideoStarted.Add(this, &TestNativeVideo::OnVideoStarted);
        player->OnVideoEnded.Add(this, &TestNativeVideo::OnVideoEnded);
        player->OnVideoError.Add(this, &TestNativeVideo::OnVideoError);
    }
    if (WeChatVideoUIOverlay* overlay = uiOverlay.Get())
        overlay->OnSkipButtonClicked.Add(this, &TestNativeVideo::OnSkipButtonClicked);
    ShowStatus("准备就绪，按T键测试原生Video播放");
}

void TestNativeVideo::Update() {
    if (IsTypingInAField())
        return;
    // The keys are tested one after another, so T and S pressed in the same frame start the video
    // and then stop it.
    if (Engine::Input::GetKeyDown(Engine::Key::T))
        TestPlayVideo();
    if (Engine::Input::GetKeyDown(Engine::Key::S))
        StopVideo();
    if (Engine::Input::GetKeyDown(Engine::Key::F))
        ToggleFullScreen();
}

void TestNativeVideo::OnDestroy() {
    if (WeChatNativeVideoPlayer* player = nativeVideoPlayer.Get()) {
        player->OnVideoStarted.RemoveAllOf(this);
        player->OnVideoEnded.RemoveAllOf(this);
        player->OnVideoError.RemoveAllOf(this);
    }
    if (WeChatVideoUIOverlay* overlay = uiOverlay.Get())
        overlay->OnSkipButtonClicked.RemoveAllOf(this);
}

void TestNativeVideo::TestPlayVideo() {
    WeChatNativeVideoPlayer* player = nativeVideoPlayer.Get();
    if (!player) {
        Engine::LogError("【测试】❌ WeChatNativeVideoPlayer未设置");
        ShowStatus("错误：WeChatNativeVideoPlayer未设置");
        return;
    }
    ShowStatus("正在加载视频...");
    WeChatVideoUIOverlay* overlay = uiOverlay.Get();
    // Cleared before each play, since a skip button may be added again below.
    if (overlay)
        overlay->ClearUI();
    player->PlayVideo(testVideoUrl);
    if (showSkipButton && overlay)
        overlay->AddSkipButton();
}

void TestNativeVideo::StopVideo() {
    if (WeChatNativeVideoPlayer* player = nativeVideoPlayer.Get()) {
        player->StopVideo();
        ShowStatus("视频已停止");
    }
}

void TestNativeVideo::ToggleFullScreen() {
    WeChatNativeVideoPlayer* player = nativeVideoPlayer.Get();
    if (!player)
        return;
    // Flipped first, so that the restart below plays with the new mode. TestPlayVideo follows
    // whether or not a video was playing, so F also starts one, and its loading message soon
    // replaces the mode shown here.
    player->useFullScreen = !player->useFullScreen;
    ShowStatus(fmt::format("全屏模式: {}", player->useFullScreen ? "True" : "False"));
    player->StopVideo();
    TestPlayVideo();
}

void TestNativeVideo::OnVideoStarted() {
    ShowStatus("✓ 视频播放中...");
}

void TestNativeVideo::OnVideoEnded() {
    ShowStatus("视频播放完成");
}

void TestNativeVideo::OnVideoError(const std::string& message) {
    Engine::LogError("【测试】❌ 视频播放错误: {}", message);
    ShowStatus("错误: " + message);
}

void TestNativeVideo::OnSkipButtonClicked() {
    // With a player present, StopVideo replaces this line with its own message.
    ShowStatus("用户跳过视频");
    StopVideo();
}

void TestNativeVideo::ShowStatus(const std::string& text) {
    if (Engine::Text* status = statusText.Get())
        status->SetText(text);
}

// Full screen has no command here and is switched by the F key alone.
void TestNativeVideo::RegisterCommands() {
    RegisterByHandOperations(*this, "TestNativeVideo",
                             {{"TestPlayVideo", "在原生视频层播放测试视频", [this] { TestPlayVideo(); }},
                              {"StopVideo", "停止测试视频", [this] { StopVideo(); }}});
    DebugCommands& commands = DebugCommands::Current();
    commands.RegisterField(this, "TestNativeVideo.testVideoUrl", "测试视频地址", testVideoUrl);
    commands.RegisterField(this, "TestNativeVideo.showSkipButton", "播放时添加跳过按钮", showSkipButton);
}

}  // namespace Reelplot
