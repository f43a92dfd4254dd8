#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

/// Shows the donation total, pulses and highlights it when it grows, and offers three buttons that start ads.
class DonationView : public Component {
public:
    /// The first text among its children when empty.
    Handle<Text> donationText;
    Handle<Image> donationIcon;
    Handle<Button> rewardAdButton;
    Handle<Button> fullScreenAdButton;
    Handle<Button> skipableRewardAdButton;
    bool enableAnimation = true;
    float scaleDuration = 0.2f;
    float maxScale = 1.2f;
    Color highlightColor{1, 0.8f, 0, 1};
    bool autoUpdate = true;
    float updateInterval = 1;
    bool enableAdButtons = true;
    std::string rewardAdButtonText = "看激励视频";
    std::string fullScreenAdButtonText = "看全屏视频";
    std::string skipableRewardAdButtonText = "看可跳过激励视频";
    /// Its own when empty.
    Handle<RectTransform> rectTransform;

    void RefreshDisplay();
    void RefreshAdButtonStates();
    void SetAutoUpdate(bool enabled);
    void SetAnimation(bool enabled) { enableAnimation = enabled; }
    void SetAdButtonsEnabled(bool enabled);

    // Developer operations, run by hand.
    void TestUpdateAnimation();
    void TestHighlightAnimation();
    void TestRewardAdButton() { OnRewardAdButtonClicked(); }
    void TestFullScreenAdButton() { OnFullScreenAdButtonClicked(); }
    void TestSkipableRewardAdButton() { OnSkipableRewardAdButtonClicked(); }
    void TestDirectAddDonation();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDonationChanged(float oldTotal, float newTotal, float change);
    void OnDonationAdded(float amount, float newTotal);
    void OnRewardAdButtonClicked();
    void OnFullScreenAdButtonClicked();
    void OnSkipableRewardAdButtonClicked();
    Routine AutoUpdate();
    Routine Pulse();
    Routine Highlight();

    RoutineHandle autoUpdateRoutine;
    RoutineHandle animationRoutine;
    bool subscribed = false;
};

}  // namespace Reelplot
