/*
 * Plays the gain popup as one coroutine: a request goes to the registered instance, which stops
 * whatever was running, resets the parts and then awaits pop-in, count-up, a pause and the coin's
 * flight in turn, before it answers the caller and fades out. `Awake` has to come first, because
 * it records the rest position, scale and colours that `ResetState` puts back after the tweens
 * have overwritten them. Tweens run apart from the coroutine, so a restart must stop both.
 */
#include "economy/currency_popup_view.h"

#include "economy/currency_view.h"
#include "engine/media/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "progress/system_ui_config_manager.h"
#include "ui/common/ui_tweens.h"

#include <algorithm>
#include <memory>

namespace Reelplot {
namespace {

// The lambdas hold a handle rather than the reference, so a tween that outlives its rect reads
// zero and writes nothing.
Tween ScaleTo(RectTransform& rect, Vector2 end, float duration) {
    Handle<RectTransform> target = &rect;
    return TweenTo<Vector2>(
        &rect, [target] { return target ? target->LocalScale() : Vector2{}; },
        [target](Vector2 value) {
            if (target)
                target->SetLocalScale(value);
        },
        end, duration);
}

Tween FadeText(Text& text, float endAlpha, float duration) {
    Handle<Text> target = &text;
    return TweenTo<float>(
        &text, [target] { return target ? target->GetColor().a : 0.0f; },
        [target](float alpha) {
            if (!target)
                return;
            // The colour is read afresh at every step and only its alpha replaced, so a tint
            // changed during the fade survives.
            Color color = target->GetColor();
            color.a = alpha;
            target->SetColor(color);
        },
        endAlpha, duration);
}

/// Moves the pivot to a screen point, so that the coin reaches the bar wherever the two sit in the hierarchy.
Tween MoveToScreen(RectTransform& rect, Vector2 end, float duration) {
    Handle<RectTransform> target = &rect;
    return TweenTo<Vector2>(
        &rect,
        [target] {
            return target ? target->ToScreen({0, 0}) : Vector2{};
        },
        [target](Vector2 value) {
            if (target)
                target->SetScreenPosition(value);
        },
        end, duration);
}

// Fast at first, then slowing: t = 0.5 gives 1 - 0.25 = 0.75. Without the clamp the curve would
// turn back down past the end: t = 1.5 would give 0.75 again.
float EaseOutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

CurrencyPopupView* CurrencyPopupView::Instance() {
    return SingleInstance<CurrencyPopupView>::Registered();
}

// Without a registered instance the callback is dropped uncalled, so a caller can't count on it.
void CurrencyPopupView::Show(int amount, Handle<RectTransform> targetIcon, std::function<void()> callback) {
    if (CurrencyPopupView* popup = Instance())
        popup->ShowOnInstance(amount, std::move(targetIcon), std::move(callback));
}

void CurrencyPopupView::Awake() {
    if (!SingleInstance<CurrencyPopupView>::Register(*this)) {
        // Tells `OnDestroy` that this copy never held the registration and must leave the
        // registered instance alone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // The rest values are taken before any tween has touched the parts; read later, they could be
    // those of a coin in mid-flight.
    if (iconTransform) {
        iconRestPosition = iconTransform->AnchoredPosition();
        iconRestScale = iconTransform->LocalScale();
    }
    if (amountText)
        textRestColor = amountText->GetColor();
    if (currencyIcon)
        iconRestColor = currencyIcon->GetColor();
    if (!audioSource) {
        AudioSource& source = Object().AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        audioSource = &source;
    }
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    Object().SetActive(false);
}

void CurrencyPopupView::OnDestroy() {
    if (!duplicate)
        SingleInstance<CurrencyPopupView>::Unregister(*this);
}

void CurrencyPopupView::OnEnable() {
    ApplyConfig();
}

void CurrencyPopupView::ApplyConfig() {
    const SystemUICurrencyConfig& config = SystemUIConfigManager::GetCurrencyConfig();
    // With the config disabled, the path and sprite already in use stay as they are.
    if (!config.enabled)
        return;
    configuredCurrencyIconPath = config.iconPath;
    if (!currencyIcon || IsEmptyOrWhiteSpace(config.iconPath))
        return;
    // A synchronous hit shows the icon at once. A miss is only a warning: the current sprite stays
    // until the preload below delivers.
    if (SpriteRef sprite = SystemUIConfigManager::LoadSprite(config.iconPath))
        currencyIcon->SetSprite(*sprite);
    else
        LogManager::LogWarning("[CurrencyPopupView] 图标同步加载未命中: " + config.iconPath);
    // The callback may run after this method has returned, so it takes its own copy of the path
    // rather than the reference to the config.
    const std::string path = config.iconPath;
    SystemUIConfigManager::PreloadSprite(path, WhileAlive(this, [this, path](SpriteRef sprite) {
                                             if (!sprite || !currencyIcon)
                                                 return;
                                             currencyIcon->SetSprite(*sprite);
                                             LogManager::Log("[CurrencyPopupView] 图标异步加载成功: " + path);
                                         }));
}

// Runs before a popup starts and again once it is hidden, so it has to undo everything the
// animation changes.
void CurrencyPopupView::ResetState() {
    if (amountText) {
        amountText->SetText("");
        // Undoes the fade of the coin's flight, which leaves the text at alpha 0; the next amount
        // would otherwise count up unseen.
        amountText->SetColor(textRestColor);
        amountText->Object().SetActive(true);
    }
    if (iconTransform) {
        // The flight leaves the coin on the target bar at 0.3 of its size.
        iconTransform->SetAnchoredPosition(iconRestPosition);
        iconTransform->SetLocalScale(iconRestScale);
    }
    if (currencyIcon) {
        if (!IsEmptyOrWhiteSpace(configuredCurrencyIconPath))
            if (SpriteRef sprite = SystemUIConfigManager::LoadSprite(configuredCurrencyIconPath))
                currencyIcon->SetSprite(*sprite);
        currencyIcon->SetColor(iconRestColor);
        currencyIcon->Object().SetActive(true);
    }
    if (popupRoot)
        popupRoot->SetLocalScale({0, 0});
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
}

// Reaches what `StopRoutine` can't: the closing fade of the previous popup runs on after its
// coroutine has ended, and its completion would hide the popup that has just started.
void CurrencyPopupView::KillTweens() {
    if (popupRoot)
        KillTweensOf(popupRoot.Get());
    if (iconTransform)
        KillTweensOf(iconTransform.Get());
    if (canvasGroup)
        KillTweensOf(canvasGroup.Get());
    if (amountText)
        KillTweensOf(amountText.Get());
}

void CurrencyPopupView::ShowOnInstance(int amount, Handle<RectTransform> targetIcon, std::function<void()> callback) {
    if (animation)
        StopRoutine(animation);
    animation = {};
    ApplyConfig();
    ResetState();
    KillTweens();
    // A popup restarted midway loses its old callback here; only the newest request is answered.
    onComplete = std::move(callback);
    // The popup is inactive between runs, so it is activated before its routine starts.
    Object().SetActive(true);
    animating = true;
    animation = StartRoutine(Animate(amount, std::move(targetIcon)));
}

// With the default durations the caller is answered after about 0.3 + 1 + 0.5 + 0.5 = 2.3 seconds;
// the closing fade comes on top.
Routine CurrencyPopupView::Animate(int amount, Handle<RectTransform> targetIcon) {
    if (audioSource && popupShowSound)
        audioSource->PlayOneShot(popupShowSound);
    co_await PopIn();
    co_await CountUp(amount);
    co_await WaitSeconds(stayDuration);
    // Checked after the pause, since the bar may have gone meanwhile; without a target the coin
    // stays put and the popup just ends.
    if (targetIcon && iconTransform)
        co_await FlyToIcon(targetIcon);
    EndAnimation();
}

/// Scales and fades the popup in, until both have finished.
Routine CurrencyPopupView::PopIn() {
    // Counts the tweens still running: 2 with both parts present, 0 with neither, when the wait
    // ends at once. It is shared so that the completions own it too and don't depend on the
    // coroutine's frame.
    auto shown = std::make_shared<int>(0);
    if (popupRoot) {
        ++*shown;
        ScaleTo(*popupRoot, {1, 1}, showDuration).SetEase(Ease::OutBack).OnComplete([shown] { --*shown; });
    }
    if (canvasGroup) {
        ++*shown;
        FadeAlpha(*canvasGroup, 1, showDuration).OnComplete([shown] { --*shown; });
    }
    // Named, not a temporary inside the wait: the compiler mishandles those in coroutines.
    std::function<bool()> showDone = [shown] { return *shown <= 0; };
    co_await WaitUntil(showDone);
}

Routine CurrencyPopupView::CountUp(int amount) {
    float elapsed = 0;
    while (elapsed < numberDuration) {
        // The cast drops the fraction: for an amount of 25 over 1 second, the text at 0.5 seconds
        // is 25 * 0.75 = 18.75, shown as 18.
        const int value = static_cast<int>(amount * EaseOutQuad(numberDuration > 0 ? elapsed / numberDuration : 1));
        if (amountText)
            amountText->SetText("+" + CurrencyView::FormatCurrency(value));
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    // The loop ends without having shown the full amount, and never runs when the duration is 0,
    // so the exact figure is written here.
    if (amountText)
        amountText->SetText("+" + CurrencyView::FormatCurrency(amount));
}

/// The popup's icon flies to the target icon and shrinks while the amount fades, until it lands.
Routine CurrencyPopupView::FlyToIcon(Handle<RectTransform> targetIcon) {
    if (audioSource && coinFlySound)
        audioSource->PlayOneShot(coinFlySound);
    if (amountText)
        FadeText(*amountText, 0, fadeOutDuration);
    auto flying = std::make_shared<bool>(true);
    // `Animate` has checked both handles. The target's centre is read once, so a bar that moves
    // during the flight is not followed.
    MoveToScreen(*iconTransform, targetIcon->ScreenCenter(), iconFlyDuration)
        .SetEase(Ease::InBack)
        .OnComplete([flying] { *flying = false; })
        .OnKill([flying] { *flying = false; });
    ScaleTo(*iconTransform, {0.3f, 0.3f}, iconFlyDuration);
    std::function<bool()> landed = [flying] { return !*flying; };
    co_await WaitUntil(landed);
}

/// Answers the caller, then fades the popup out and hides it.
void CurrencyPopupView::EndAnimation() {
    if (onComplete) {
        std::function<void()> complete = std::move(onComplete);
        onComplete = {};
        complete();
    }
    animating = false;
    animation = {};
    if (canvasGroup)
        FadeAlpha(*canvasGroup, 0, fadeOutDuration).OnComplete(WhileAlive(this, [this] {
            // Hidden before the reset, so that the parts are not seen jumping back to their rest
            // state.
            Object().SetActive(false);
            ResetState();
        }));
    else {
        Object().SetActive(false);
        ResetState();
    }
}

}  // namespace Reelplot
