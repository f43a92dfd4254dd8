#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class AudioSource;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// The "+N" popup of a currency gain: it scales in, counts up, and its coin flies to the bar that asked for it.
/// One instance, kept across scene loads; a new gain restarts it.
class CurrencyPopupView : public Component {
public:
    Handle<CanvasGroup> canvasGroup;
    Handle<Text> amountText;
    Handle<Image> currencyIcon;
    /// The panel that scales in.
    Handle<RectTransform> popupRoot;
    /// The coin that flies.
    Handle<RectTransform> iconTransform;
    float showDuration = 0.3f;
    float numberDuration = 1;
    float iconFlyDuration = 0.5f;
    float stayDuration = 0.5f;
    float fadeOutDuration = 0.3f;
    /// Added when empty.
    Handle<AudioSource> audioSource;
    AudioClipRef popupShowSound;
    AudioClipRef coinFlySound;

    /// Plays the popup on the registered instance; nothing without one.
    static void Show(int amount, Handle<RectTransform> targetIcon, std::function<void()> callback = {});
    static CurrencyPopupView* Instance();

    /// Whether a popup is under way (from its start until it begins to fade out).
    bool IsAnimating() const { return animating; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowOnInstance(int amount, Handle<RectTransform> targetIcon, std::function<void()> callback);
    void ApplyConfig();
    void ResetState();
    void KillTweens();
    Routine Animate(int amount, Handle<RectTransform> targetIcon);
    Routine PopIn();
    Routine CountUp(int amount);
    Routine FlyToIcon(Handle<RectTransform> targetIcon);
    void EndAnimation();

    RoutineHandle animation;
    std::function<void()> onComplete;
    Vector2 iconRestPosition;
    Vector2 iconRestScale{1, 1};
    Color textRestColor{1, 1, 1, 1};
    Color iconRestColor{1, 1, 1, 1};
    std::string configuredCurrencyIconPath;
    bool animating = false;
    bool duplicate = false;
};

}  // namespace Reelplot
