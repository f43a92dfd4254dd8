#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class AudioSource;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// The stamina as "current/maximum" with a fill bar, which follows every change of the value: the number rolls
/// and the bar slides to it, its colour warning when little is left.
class StaminaDisplayView : public Component {
public:
    Handle<Text> staminaText;
    Handle<Image> fillImage;
    Handle<GameObject> warningIcon;
    float updateDuration = 0.5f;
    Ease updateEase = Ease::OutCubic;
    float warningThreshold = 0.2f;
    bool hideByDefault = false;
    float fadeOutDelay = 2.5f;
    float fadeDuration = 0.5f;
    Handle<AudioSource> audioSource;
    AudioClipRef numberScrollSound;
    float minScrollInterval = 0.05f;
    std::string textFormat = "{0}/{1}";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateStamina(int newValue);
    Color GetStaminaColor(float fill) const;
    void PlayScrollSound();
    void ShowWithFade();

    int CurrentValue() const { return currentValue; }
    int MaxValue() const { return maxValue; }

private:
    void Draw(float value, float fill);
    Routine FadeRoutine();

    int currentValue = 0;
    int maxValue = 0;
    bool shownOnce = false;
    Tween fillTween;
    Tween textTween;
    Handle<CanvasGroup> canvasGroup;
    RoutineHandle fadeRoutine;
    float lastScrollSoundTime = -1;
    bool subscribed = false;
};

}  // namespace Reelplot
