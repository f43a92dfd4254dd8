#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

class CurrencyRechargePanelController;

/// The currency bar: one currency's balance, counted up or down when it changes, with a flash, a pulse and the
/// configured sounds. A gain sends a "+N" popup flying to the bar's icon. A bar that is hidden by default, or that
/// the story collapsed, fades in on a change and out again after a while. Its add button opens the recharge panel.
///
/// Several bars may listen at once (the story's, the shop's); one gain makes one popup per frame and currency.
class CurrencyView : public Component {
public:
    Handle<Text> currencyText;
    Handle<Image> currencyIcon;
    /// Where the popup's coin flies; the icon's own rectangle when empty.
    Handle<RectTransform> currencyIconRect;
    float counterDuration = 1;
    float flashDuration = 0.5f;
    float scaleDuration = 0.3f;
    float maxScale = 1.2f;
    Color addColor{1, 0.8f, 0, 1};
    Color subtractColor{1, 0.2f, 0.2f, 1};
    Color normalColor{1, 1, 1, 1};
    /// Added when empty.
    Handle<AudioSource> audioSource;
    // Replaced from the currency display configuration when it is enabled.
    AudioClipRef addCoinSound;
    AudioClipRef subtractCoinSound;
    AudioClipRef updateNumberSound;
    std::string currencyType = "gold";
    /// Invisible and untouchable until a change, then visible for a while.
    bool hideByDefault = false;
    float fadeOutDelay = 2.5f;
    float fadeDuration = 0.5f;
    Handle<Button> addButton;
    Handle<CurrencyRechargePanelController> rechargePanelController;

    /// Collapsed, the bar keeps its place but is fully transparent and takes no input; a change still shows it
    /// for a while.
    void SetStoryCurrencyBarCollapsed(bool collapsed);
    bool IsStoryCurrencyBarCollapsed() const { return storyCurrencyBarCollapsedByHandler; }
    /// Activates the bar and draws it above its siblings.
    void ActivateAndSetAsLastSibling();
    void DeactivateSelf();
    /// Shows `value` at once, without counting.
    void UpdateInstantly(int value);
    void HandleCurrencyChanged(std::string type, int oldValue, int newValue, int change);
    /// One shot on the bar's source, the volume held to 0..1; nothing without a source or a clip.
    void PlaySound(const AudioClipRef& clip, float volumeScale = 1);
    void OnAddButtonClicked();

    int DisplayedValue() const { return currentDisplayValue; }
    int TargetValue() const { return targetValue; }
    /// The balance as shown: thousands grouped, no decimals.
    static std::string FormatCurrency(int value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyCurrencyDisplayConfig();
    void RetryMissingSounds();
    void ShowWithFade();
    void RestartDelayedFadeOut();
    void SetBarInteraction(float alpha, bool interactive);
    void ResetLook();
    Routine CountValue(int start, int end);
    Routine FlashAndPulse(Color flashColor);
    /// What a finished fade leads to.
    enum class FadeEnd { Nothing, FadeOutLater, StopTakingTaps };
    Routine Fade(float from, float to, FadeEnd end);
    Routine FadeOutLater();

    int currentDisplayValue = 0;
    int targetValue = 0;
    RoutineHandle counterRoutine;
    RoutineHandle animationRoutine;
    RoutineHandle fadeRoutine;
    RoutineHandle fadeOutRoutine;
    Handle<CanvasGroup> canvasGroup;
    std::string configuredAddSoundPath;
    std::string configuredSubtractSoundPath;
    std::string configuredUpdateSoundPath;
    float configuredAddSoundVolume = 1;
    float configuredSubtractSoundVolume = 1;
    float configuredUpdateSoundVolume = 1;
    Vector2 baseLocalScale{1, 1};
    bool storyCurrencyBarCollapsedByHandler = false;
};

}  // namespace Reelplot
