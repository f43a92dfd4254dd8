#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

class AdManager;

/// A developer panel: one button plays a splash ad, the other a rewarded video, and a status line says what the ad
/// manager reports.
class AdTestUI : public Component {
public:
    Handle<Button> splashAdButton;
    Handle<Button> rewardAdButton;
    Handle<Text> statusText;
    Handle<GameObject> statusPanel;
    float messageDisplayTime = 2.0f;

    void Start() override;
    void OnDestroy() override;

    void OnSplashAdButtonClicked();
    void OnRewardAdButtonClicked();
    void ShowStatus(const std::string& message);

private:
    Routine WaitForRewardAdThenShow();
    Routine HideStatusAfterDelay();

    Handle<AdManager> subscribedManager;
};

}  // namespace Reelplot
