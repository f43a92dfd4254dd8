#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace Reelplot::Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::VIP {

/// The VIP badge: the level, a bar towards the next level, the ads still missing, and a tap that opens the panel.
/// A counted ad grows the bar and flashes it; a passing hint tells how many ads remain or the new level.
class VIPProgressUI : public Component {
public:
    Handle<Image> fillImage;
    Handle<Text> levelText;
    Handle<Text> hintText;
    Handle<Button> openPanelButton;
    float growDuration = 0.5f;
    float flashDuration = 0.3f;
    int flashCount = 2;
    Color flashColor{1, 1, 1, 1};
    Handle<CanvasGroup> updateHinter;
    Handle<Text> updateHintText;
    float hintFadeDuration = 0.5f;
    float hintDisplayTime = 5;

    void RefreshProgress() { UpdateProgress(true); }
    /// Shows the first VIP panel in the scene.
    void OpenVipPanel();
    void OnOpenButtonClick();

    void Start() override;
    void OnDestroy() override;

private:
    void UpdateProgress(bool animate);
    void AnimateFill(float target);
    void ShowHint(const std::string& text);
    void OnAdCountChanged();
    void OnVIPLevelUp(int level);
    void OnVipConfigReady();

    float currentFillAmount = 0;
    /// The count the badge last showed: the refresh that follows loading the levels counts no ad.
    int shownAdCount = 0;
    Tween currentSequence;
    Tween hintSequence;
    bool waitingForVipReady = false;
    bool subscribed = false;
};

}  // namespace Reelplot::VIP
