#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Canvas;
class Text;
}  // namespace Engine

class WeChatNativeVideoPlayer;

/// A screen of its own to check that the game's interface stays visible and tappable above the mini-game host's
/// native video layer: a status text, a button whose taps are counted, and the count.
class WeChatVideoLayerTest : public Component {
public:
    /// A placeholder that the test refuses until a real address is set.
    std::string testVideoUrl = "https://your-test-video-url.invalid/test.mp4";
    Handle<WeChatNativeVideoPlayer> videoPlayer;
    Handle<Engine::Canvas> testCanvas;
    Handle<Engine::Text> statusText;
    Handle<Engine::Button> testButton;
    bool isTestRunning = false;
    int uiClickCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTestButtonClick();
    void StartVideoTest();
    void RegisterCommands();

private:
    void CreateTestScreen();
    void FixCamera();
    void CheckCamera();
    void OnVideoStarted();
    void OnVideoEnded();
    void OnVideoError(const std::string& message);
    void UpdateClickCountDisplay();
    void SetButton(const std::string& label, Color color);
    void ShowStatus(const std::string& text);
    static Routine FlashButton(WeChatVideoLayerTest* self);
    static Routine CheckVideoPlaying(WeChatVideoLayerTest* self);
};

}  // namespace Reelplot
