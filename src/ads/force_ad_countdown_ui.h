#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// The countdown before a reward is paid, faded in once at most `showThreshold` seconds are left.
class ForceAdCountdownUI : public Component {
public:
    /// Looked up on its own object when unset.
    Handle<CanvasGroup> canvasGroup;
    Handle<Text> countdownText;
    Handle<Image> progressBar;
    float showThreshold = 10.0f;
    float fadeDuration = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void UpdateCountdown(float currentTime, float totalTime);
    void HideUI();
    void ForceHide() { HideUI(); }
    bool IsShowing() const { return isShowing; }

private:
    void ShowUI();
    void FadeTo(float alpha);
    void KillFade();

    float currentTime = 0;
    float totalTime = 0;
    bool isShowing = false;
    float showStartTime = 0;
    Tween fade;
};

}  // namespace Reelplot
