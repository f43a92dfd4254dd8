#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"

#include <string>

namespace Reelplot {

/// The mini-game host's own video layer, drawn outside the canvas. This build has no such host: asking it to play
/// only records the request and warns, and none of its notices is raised. Its warnings go straight to the engine log.
class WeChatNativeVideoPlayer final : public Component {
public:
    /// One notice from the native layer.
    struct VideoCallbackData {
        /// "onPlay", "onEnded", "onError" or "onTimeUpdate".
        std::string type;
        float position = 0;
        std::string errMsg;

        template <class Fields>
        void Describe(Fields& f) {
            f("type", type);
            f("position", position);
            f("errMsg", errMsg);
        }
    };

    void PlayVideo(const std::string& url);
    void PlayVideo(const std::string& url, bool loopVideo, float volume);
    void StopVideo();
    void PauseVideo() {}
    void ResumeVideo() {}
    void UpdateVideoPosition() {}
    float GetCurrentTime() const { return 0; }
    float GetDuration() const { return 0; }
    void EnsureCameraTransparent();
    /// The container's size and top-left corner on the screen, in pixels, measured down from the top.
    Vector2 CalculateScreenSize() const;
    Vector2 CalculateScreenPosition() const;
    /// Where the native layer reports, as JSON text.
    void OnNativeVideoCallback(const std::string& jsonData);
    Routine DelayedStopVideo(int videoId, float delay);

    bool DestroyOnEnded() const { return destroyOnEnded; }
    void SetDestroyOnEnded(bool value) { destroyOnEnded = value; }
    bool IsPlaying() const { return isPlaying; }

    void Awake() override;
    void OnDestroy() override;

    Handle<RectTransform> videoContainer;
    Handle<Canvas> rootCanvas;
    bool useFullScreen = true;
    bool autoplay = false;
    bool loop = false;
    bool showControls = false;
    bool destroyOnEnded = false;
    bool showPerformanceInfo = true;
    int currentVideoId = -1;
    bool isPlaying = false;
    std::string currentUrl;
    float playStartTime = 0;
    int pendingDestroyVideoId = -1;

    Event<> OnVideoStarted;
    Event<> OnVideoEnded;
    Event<const std::string&> OnVideoError;
    Event<float> OnTimeUpdate;
};

/// A skip button drawn above the native video layer. Inert on this build: it warns that it needs the host.
class WeChatVideoUIOverlay final : public Component {
public:
    /// The registered overlay, or null; never made on demand.
    static WeChatVideoUIOverlay* Instance();

    void CreateOverlay();
    void AddSkipButton();
    void AddSkipButton(Vector2 position, Vector2 size, const std::string& text);
    void ClearUI() {}
    void DestroyOverlay() {}
    /// The native layer's skip button was pressed.
    void OnSkipButtonClickedCallback(const std::string& data);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool autoCreateOverlay = true;
    Vector2 skipButtonPosition{50, 50};
    Vector2 skipButtonSize{120, 50};
    std::string skipButtonText = "跳过";
    bool overlayCreated = false;
    Event<> OnSkipButtonClicked;
};

}  // namespace Reelplot
