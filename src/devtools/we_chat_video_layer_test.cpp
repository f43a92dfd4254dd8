/*
 * Checks by eye and by tap whether the interface stays above the native video. Start builds a
 * canvas with a status text, a button and a click count unless one is assigned. The first tap
 * starts playback through StartVideoTest; while isTestRunning holds, further taps raise the count
 * and flash the button instead. The player's events move the status on, and an end or an error
 * clears the flag, so that the next tap starts another run. Two short routines run alongside: one
 * restores the flashed colour, the other logs hints when a run is over almost at once.
 */
#include "devtools/we_chat_video_layer_test.h"

#include "devtools/by_hand_operations.h"
#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/debug_commands.h"
#include "player/video/we_chat_native_video_player.h"

#include <fmt/format.h>

namespace Reelplot {

using namespace Engine;

namespace {

// Blue marks a button that starts a run, the softer green one that tests taps during a run; the
// pure green confirms a tap, on the button and in the count.
constexpr Color buttonBlue{0.2f, 0.6f, 1, 1};
constexpr Color buttonGreen{0.2f, 0.8f, 0.2f, 1};
constexpr Color flashGreen{0, 1, 0, 1};
constexpr int testCanvasOrder = 1000;

// Hands back the new label so that the caller can keep a handle to it, as the status text does.
Text& AddText(GameObject& object, const std::string& text, float size, Color color, TextAnchor alignment) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRichText(false);
    // Only the button takes taps: what the texts cover stays clickable.
    label.SetRaycastTarget(false);
    return label;
}

/// A black panel at alpha 0.7 stretched over `text`, letting taps through: a canvas of its own sorted below the
/// screen's, so that the panel lies under the text it holds.
void AddBackdrop(GameObject& text, const char* name) {
    GameObject& background = GameObject::Create(name, &text);
    background.Transform().Stretch();
    Canvas& under = background.AddComponent<Canvas>();
    under.SetOverrideSorting(true);
    // 999 against the screen's 1000. Without the override the panel would not have an order of its
    // own to sort by.
    under.SetSortOrder(testCanvasOrder - 1);
    Image& panel = background.AddComponent<Image>();
    panel.SetColor({0, 0, 0, 0.7f});
    panel.SetRaycastTarget(false);
    background.SetAsFirstSibling();
}

// Spans the parent's width along its top (edge 1) or bottom (edge 0). The anchors stretch
// sideways, so the width in size is relative to the parent: -40 leaves 20 units free on each side,
// while 200 is the plain height. The pivot lies on the same edge, so a position of -20 at the top
// puts the text's upper side 20 units below the screen's.
void PlaceAcrossEdge(GameObject& object, float edge, Vector2 position, Vector2 size) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, edge}, {1, edge});
    rect.SetPivot({0.5f, edge});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

}  // namespace

void WeChatVideoLayerTest::Awake() {
    RegisterCommands();
}

void WeChatVideoLayerTest::Start() {
    // An assigned canvas is kept as it is, and then no status, button or count is created here.
    if (!testCanvas)
        CreateTestScreen();
    FixCamera();
    CheckCamera();
    // Comes last and replaces the camera message that CheckCamera has just shown, which then
    // remains only in the log.
    ShowStatus("✓ 测试就绪\n\n🎬 点击下方按钮播放视频\n验证UI是否显示在视频之上");
}

void WeChatVideoLayerTest::OnDestroy() {
    if (WeChatNativeVideoPlayer* player = videoPlayer.Get()) {
        player->OnVideoStarted.RemoveAllOf(this);
        player->OnVideoEnded.RemoveAllOf(this);
        player->OnVideoError.RemoveAllOf(this);
    }
}

/// Under this component's object, so that hiding the test hides its screen.
void WeChatVideoLayerTest::CreateTestScreen() {
    GameObject& canvasObject = GameObject::Create("TestCanvas", &Object());
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetSortOrder(testCanvasOrder);
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    scaler.SetMatchWidthOrHeight(0.5f);  // As the game's own screens, so that it stays readable in portrait.
    canvasObject.AddComponent<GraphicRaycaster>();
    testCanvas = &canvas;

    GameObject& status = GameObject::Create("StatusText", &canvasObject);
    PlaceAcrossEdge(status, 1, {0, -20}, {-40, 200});
    statusText = &AddText(status, "初始化中...", 24, {1, 1, 1, 1}, TextAnchor::UpperCenter);
    AddBackdrop(status, "StatusBackground");

    GameObject& buttonObject = GameObject::Create("TestButton", &canvasObject);
    RectTransform& place = buttonObject.Transform();
    place.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    place.SetSizeDelta({300, 80});
    buttonObject.AddComponent<Image>().SetColor(buttonBlue);
    Button& button = buttonObject.AddComponent<Button>();
    // A child of the button, because SetButton finds the label by searching the button's children.
    GameObject& label = GameObject::Create("Text", &buttonObject);
    label.Transform().Stretch();
    AddText(label, "🎬 点击播放测试视频", 28, {1, 1, 1, 1}, TextAnchor::MiddleCenter);
    button.onClick.Add(this, &WeChatVideoLayerTest::OnTestButtonClick);
    testButton = &button;

    // No handle is kept for the count: UpdateClickCountDisplay finds it by this name under the
    // canvas, so the two names must stay the same.
    GameObject& count = GameObject::Create("ClickCountText", &canvasObject);
    PlaceAcrossEdge(count, 0, {0, 50}, {-40, 100});
    AddText(count, "UI点击次数：0", 28, {1, 235 / 255.0f, 4 / 255.0f, 1}, TextAnchor::LowerCenter);
    // The game's own controls lie under the screen's bottom edge; the count stays readable over them.
    AddBackdrop(count, "ClickCountBackground");
}

// The canvas is drawn straight onto the window: there is no main camera whose clear colour could let the native
// layer show through, so both camera steps can only report its absence.
void WeChatVideoLayerTest::FixCamera() {
    LogError("【视频层级测试】❌ 未找到Main Camera！");
}

void WeChatVideoLayerTest::CheckCamera() {
    LogError("【视频层级测试】未找到Main Camera！");
    ShowStatus("❌ 错误：未找到Main Camera");
}

void WeChatVideoLayerTest::OnTestButtonClick() {
    // Counted before the state is looked at, so the tap that starts a run is included: one tap to
    // start and two during playback make 3. The starting tap does not refresh the shown count.
    ++uiClickCount;
    if (!isTestRunning) {
        StartVideoTest();
        return;
    }
    UpdateClickCountDisplay();
    StartRoutine(FlashButton(this));
}

// The test for a run in progress is in OnTestButtonClick, so the StartVideoTest command starts
// playback again even during a run.
void WeChatVideoLayerTest::StartVideoTest() {
    // Looked up at the moment of use, so a player that appears after Start is still found.
    if (!videoPlayer)
        videoPlayer = FindObjectOfType<WeChatNativeVideoPlayer>();
    WeChatNativeVideoPlayer* player = videoPlayer.Get();
    if (!player) {
        LogError("【视频层级测试】❌ 未找到WeChatNativeVideoPlayer！");
        ShowStatus("❌ 错误：未找到WeChatNativeVideoPlayer\n请在场景中添加该组件");
        return;
    }
    // Refuses an empty address and the built-in placeholder, which is recognised by this part of
    // its text. The flag is not yet raised, so after a refusal the next tap simply tries again.
    if (testVideoUrl.empty() || testVideoUrl.find("your-test-video-url") != std::string::npos) {
        LogError("【视频层级测试】❌ 请设置有效的测试视频URL！");
        ShowStatus(
            "❌ 错误：请在Inspector中设置testVideoUrl\n\n提示：在Inspector窗口的\n'Test Video Url'字段中填入视频地址");
        return;
    }
    // From here on taps count as interaction, until OnVideoEnded or OnVideoError clears the flag.
    isTestRunning = true;
    ShowStatus("▶️ 正在播放测试视频...\n\n如果你能看到这段文字：\n✓ UI显示在视频之上 "
               "✓\n\n请点击下方按钮测试交互");
    // Once each, however many times the test runs.
    player->OnVideoStarted.RemoveAllOf(this);
    player->OnVideoEnded.RemoveAllOf(this);
    player->OnVideoError.RemoveAllOf(this);
    player->OnVideoStarted.Add(this, &WeChatVideoLayerTest::OnVideoStarted);
    player->OnVideoEnded.Add(this, &WeChatVideoLayerTest::OnVideoEnded);
    player->OnVideoError.Add(this, &WeChatVideoLayerTest::OnVideoError);
    // The player's own loop setting is passed back to it, so the test does not change how it is
    // configured.
    player->PlayVideo(testVideoUrl, player->loop, 1);
    StartRoutine(CheckVideoPlaying(this));
    SetButton("点击测试UI交互", buttonGreen);
}

void WeChatVideoLayerTest::OnVideoStarted() {
    ShowStatus("✓ 视频正在播放\n\n观察结果：\n• 能看到这段文字 → ✓ 配置成功\n• 看不到这段文字 → ✗ "
               "配置失败\n\n点击下方按钮测试UI交互");
}

void WeChatVideoLayerTest::OnVideoEnded() {
    const bool tried = uiClickCount > 1;
    ShowStatus(std::string("✓ 测试完成！🎉\n\n结果总结：\n• UI可见：✓ 是\n• UI可交互：") +
               (tried ? "✓ 是" : "⚠️ 未测试") + "\n" + fmt::format("• 点击次数：{}\n\n", uiClickCount) +
               (tried ? "配置成功！" : "建议：点击按钮测试交互"));
    isTestRunning = false;
    SetButton("🔄 再次测试", buttonBlue);
}

void WeChatVideoLayerTest::OnVideoError(const std::string& message) {
    LogError("【视频层级测试】❌ 视频播放错误: {}", message);
    ShowStatus("❌ 视频播放错误\n\n" + message + "\n\n请检查：\n• 视频URL是否正确\n• 网络是否连接\n• 视频格式是否支持");
    isTestRunning = false;
}

// Does nothing when the canvas or the named text is absent, as may be the case with an assigned
// canvas.
void WeChatVideoLayerTest::UpdateClickCountDisplay() {
    Canvas* canvas = testCanvas.Get();
    GameObject* found = canvas ? canvas->Object().FindChild("ClickCountText") : nullptr;
    if (Text* count = found ? found->GetComponent<Text>() : nullptr) {
        count->SetText(fmt::format("UI点击次数：{}\n✓ UI交互正常！", uiClickCount));
        count->SetColor(flashGreen);
    }
}

void WeChatVideoLayerTest::SetButton(const std::string& label, Color color) {
    Button* button = testButton.Get();
    if (!button)
        return;
    if (Text* text = button->Object().GetComponentInChildren<Text>()) {
        text->SetText(label);
        text->SetColor({1, 1, 1, 1});
    }
    // The label and the image are handled separately, so a button without a text still changes
    // colour.
    if (Image* image = button->GetImage())
        image->SetColor(color);
}

void WeChatVideoLayerTest::ShowStatus(const std::string& text) {
    if (Text* status = statusText.Get())
        status->SetText(text);
}

Routine WeChatVideoLayerTest::FlashButton(WeChatVideoLayerTest* self) {
    Button* button = self->testButton.Get();
    Image* image = button ? button->GetImage() : nullptr;
    if (!image)
        co_return;
    const Color earlier = image->GetColor();
    image->SetColor(flashGreen);
    co_await WaitSeconds(0.1f);
    // Fetched again through the handle, because the button may have been destroyed during the wait
    // and the earlier image pointer would then dangle.
    if (Button* still = self->testButton.Get())
        if (Image* again = still->GetImage())
            again->SetColor(earlier);
}

Routine WeChatVideoLayerTest::CheckVideoPlaying(WeChatVideoLayerTest* self) {
    co_await WaitSeconds(0.2f);
    if (!self->videoPlayer)
        co_return;
    // With the first wait this makes about 0.7 seconds after the start. The flag was raised before
    // this routine began, so the hints appear when an end or an error has cleared it by then; a
    // run still in progress logs nothing.
    co_await WaitSeconds(0.5f);
    if (!self->isTestRunning) {
        LogWarning("【视频层级测试】⚠️ 视频可能未开始播放，请检查：");
        LogWarning("  1. 视频URL是否正确");
        LogWarning("  2. 网络是否连接");
        LogWarning("  3. 查看Console中的错误信息");
    }
}

void WeChatVideoLayerTest::RegisterCommands() {
    RegisterByHandOperations(*this, "WeChatVideoLayerTest",
                             {{"OnTestButtonClick", "按一次测试按钮", [this] { OnTestButtonClick(); }},
                              {"StartVideoTest", "开始视频层级测试", [this] { StartVideoTest(); }}});
    DebugCommands::Current().RegisterField(this, "WeChatVideoLayerTest.testVideoUrl", "测试视频地址", testVideoUrl);
}

}  // namespace Reelplot
