#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class WeChatNativeVideoPlayer;
class WeChatVideoUIOverlay;

/// Plays a test video on the mini-game host's native video layer, with its skip button, from the keyboard (T plays,
/// S stops, F switches full screen) or its button.
class TestNativeVideo : public Component {
public:
    Handle<WeChatNativeVideoPlayer> nativeVideoPlayer;
    Handle<WeChatVideoUIOverlay> uiOverlay;
    /// A setting: no address is built in.
    std::string testVideoUrl;
    Handle<Engine::Button> testButton;
    Handle<Engine::Text> statusText;
    bool showSkipButton = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TestPlayVideo();
    void StopVideo();
    void RegisterCommands();

private:
    void OnVideoStarted();
    void OnVideoEnded();
    void OnVideoError(const std::string& message);
    void OnSkipButtonClicked();
    void ToggleFullScreen();
    void ShowStatus(const std::string& text);
};

}  // namespace Reelplot
