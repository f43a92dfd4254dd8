/*
 * Adapts an object below a UI document to the calls its controller makes. The class names gathered
 * by AddToClassList are looked up in the document found above the element, which decides both the
 * styling applied at once and how long a later SetOpacity glides. SetDisplay notes the frame of a
 * showing, so that SetOpacity can tell a fresh element from one already on screen. Fades run as
 * tweens on a CanvasGroup that is found or added when first needed.
 */
#include "engine/ui/ui_element.h"

#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_document.h"

#include <algorithm>

namespace Reelplot::Engine {

UiElement& UiElement::Of(GameObject& object) {
    if (UiElement* element = object.GetComponent<UiElement>())
        return *element;
    return object.AddComponent<UiElement>();
}

bool UiElement::Display() const {
    return Object().ActiveSelf();
}

void UiElement::SetDisplay(bool shown) {
    // Only a change from hidden to shown stamps the frame; showing an element that is already
    // active leaves its fades gliding.
    if (shown && !Object().ActiveSelf())
        shownAtFrame = Time().frameCount;
    Object().SetActive(shown);
}

CanvasGroup& UiElement::Group() {
    if (!group) {
        group = GetComponent<CanvasGroup>();
        if (!group)
            group = Object().AddComponent<CanvasGroup>();
    }
    return *group;
}

float UiElement::Opacity() const {
    // Reading adds no group: an element without one counts as fully opaque.
    const CanvasGroup* fading = group ? group.Get() : GetComponent<CanvasGroup>();
    return fading ? fading->Alpha() : 1.0f;
}

void UiElement::SetOpacity(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    CanvasGroup& fading = Group();
    // A fade still running would keep writing its own alpha over the new one, so it ends before
    // either path below.
    KillTweensOf(fading);
    const float seconds = OpacitySeconds();
    // As with a style sheet, an element hidden or shown only in this frame starts from its new opacity.
    if (seconds <= 0 || !Object().ActiveInHierarchy() || shownAtFrame == Time().frameCount) {
        fading.SetAlpha(opacity);
        return;
    }
    // The tween's functions run after this call has returned, so they capture a handle and not the
    // local reference.
    const Handle<CanvasGroup> target = fading;
    TweenTo<float>(
        target, [target] { return target->Alpha(); }, [target](float alpha) { target->SetAlpha(alpha); }, opacity,
        seconds)
        .SetEase(Ease::Linear)
        .SetUnscaled();
}

float UiElement::OpacitySeconds() const {
    const UiDocument* document = GetComponentInParent<UiDocument>(true);
    float seconds = 0;
    if (document)
        for (const std::string& className : classes)
            if (const UiStyle* style = document->FindStyle(className))
                seconds = std::max(seconds, style->opacitySeconds);
    return seconds;
}

bool UiElement::ClassListContains(std::string_view className) const {
    return std::find(classes.begin(), classes.end(), className) != classes.end();
}

void UiElement::AddToClassList(std::string className) {
    if (ClassListContains(className))
        return;
    // The class is listed even when no style is found for it. The name is copied, since the lookup
    // below still reads it.
    classes.push_back(className);
    if (const UiDocument* document = GetComponentInParent<UiDocument>(true))
        if (const UiStyle* style = document->FindStyle(className); style && style->apply)
            style->apply(Object());
}

void UiElement::Schedule(std::function<void()> action, int delayMs) {
    StartRoutine(RunLater(std::move(action), delayMs));
}

Routine UiElement::RunLater(std::function<void()> action, int delayMs) {
    if (delayMs <= 0)
        co_await NextFrame();
    else
        co_await WaitRealSeconds(static_cast<float>(delayMs) / 1000.0f);
    if (action)
        action();
}

void UiElement::OnDestroy() {
    // The fade belongs to the CanvasGroup, a separate component, so it is ended explicitly when
    // this one goes.
    if (CanvasGroup* fading = group.Get())
        KillTweensOf(*fading);
}

}  // namespace Reelplot::Engine
