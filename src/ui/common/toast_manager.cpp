/*
 * Creates toasts from the template and decides where each one rests. A new toast is first placed
 * under those still on show, then moved off anything marked to stay readable, and only then
 * registered and animated. The list of live toasts drives the stacking as well as pausing and
 * resuming; a toast leaves it when it ends, times out or is destroyed. A guard routine runs beside
 * each toast and removes one that outstays its time.
 */
#include "ui/common/toast_manager.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/free_gap.h"
#include "ui/common/toast.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr int ToastCanvasSortOrder = 999;
// The guard looks in short steps instead of sleeping through the whole lifetime, so its routine
// ends soon after its toast does.
constexpr float GuardStepSeconds = 0.1f;

/// Where the toast rests, on the screen: its box now, moved by what remains of its rise.
ScreenBox RestingBoxOf(const Toast& toast) {
    const RectTransform& rect = toast.Transform();
    // The rise left is in canvas units and is scaled to pixels to match the box: 100 units to go
    // at 2 pixels per unit lift the box by 200.
    const float rise = (toast.RestingPosition().y - rect.AnchoredPosition().y) * rect.LocalToScreen().d;
    ScreenBox box = ScreenBoxOf(rect);
    box.bottom += rise;
    box.top += rise;
    return box;
}

}  // namespace

void ToastManager::Show(const std::string& message) {
    ToastManager* manager = Instance();
    if (!manager) {
        LogManager::LogError("[ToastManager] Instance为null，无法显示Toast消息: " + message, LogTag::General);
        return;
    }
    manager->ShowToast(message);
}

ToastManager* ToastManager::Instance() {
    ToastManager* manager = SingleInstance<ToastManager>::Find();
    if (!manager)
        LogManager::LogError("[ToastManager] 场景中没有找到ToastManager实例！", LogTag::General);
    return manager;
}

void ToastManager::Awake() {
    ToastManager* registered = SingleInstance<ToastManager>::Registered();
    // A second manager destroys its object and makes no canvas or container.
    if (registered && registered != this) {
        Destroy(&Object());
        return;
    }
    // One that a look-up found and registered before it came up stays with its scene.
    if (!registered) {
        SingleInstance<ToastManager>::Register(*this);
        DontDestroyOnLoad(Object());
    }
    EnsureCanvasAndContainer();
}

void ToastManager::OnDestroy() {
    SingleInstance<ToastManager>::Unregister(*this);
}

// Runs again before each toast, so a canvas or container whose handle has gone empty is found or
// made anew. What is still there is left alone.
void ToastManager::EnsureCanvasAndContainer() {
    if (!targetCanvas)
        targetCanvas = FindObjectOfType<Canvas>();
    if (!targetCanvas) {
        GameObject& canvasObject = GameObject::Create("ToastCanvas");
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetSortOrder(ToastCanvasSortOrder);
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();
        targetCanvas = &canvas;
    }
    if (!container) {
        GameObject& containerObject = GameObject::Create("ToastContainer");
        containerObject.SetParent(&targetCanvas->Object(), false);
        RectTransform& rect = containerObject.Transform();
        // Stretched across the full width of the canvas, 100 units high, with its lower edge 100
        // units above the bottom.
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({0, 100});
        rect.SetSizeDelta({0, 100});
        container = &rect;
    }
}

void ToastManager::ShowToast(const std::string& message) {
    if (message.empty())
        return;
    EnsureCanvasAndContainer();
    if (!toastPrefab) {
        LogManager::LogError("未设置Toast预制体", LogTag::General);
        return;
    }
    // Panels and opened cards are added to the same canvas after the container: a toast goes over all of them.
    container->Object().SetAsLastSibling();
    GameObject& created = Instantiate(toastPrefab, &container->Object());
    Toast* toast = created.GetComponent<Toast>();
    if (!toast) {
        LogManager::LogError("Toast预制体缺少Toast组件", LogTag::General);
        return;
    }
    // The order matters. Stacking sets the resting place that the gap search starts from, and it
    // measures against the whole list, so the new toast must not be registered yet. `ShowMessage`
    // comes last because it builds the rise towards the final resting place.
    StackBelowLiveToasts(*toast, message);
    RestInAFreeGap(*toast);
    RegisterToast(toast);
    StartRoutine(ToastTimeoutProtection(toast));
    toast->ShowMessage(message);
}

void ToastManager::StackBelowLiveToasts(Toast& toast, const std::string& message) {
    RectTransform& rect = toast.Transform();
    // Sized to its own message before it is measured: the template's fitters run only in the next layout step.
    if (Text* text = toast.messageText.Get())
        text->SetText(message);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The distance from the pivot to the top edge: a toast 60 high with its pivot at 0.5 has 30
    // above it. Resting at 0, its top would be at 30.
    const float above = rect.Rect().height * (1 - rect.Pivot().y);
    float highestFree = toast.RestingPosition().y + above;
    for (const Handle<Toast>& live : activeToasts) {
        const Toast* other = live.Get();
        // A destroyed object can linger for a while with a valid handle; a toast on its way out
        // takes up no room.
        if (!other || other->Object().IsMarkedForDestruction())
            continue;
        const RectTransform& otherRect = other->Transform();
        // Uses the place where the other toast will rest, not where it is now, as it may still be
        // rising.
        const float bottom = other->RestingPosition().y - otherRect.Rect().height * otherRect.Pivot().y;
        // The lowest bottom edge decides, whatever the order of the list. A live toast 60 high
        // resting at 0 ends at -30, so with the gap of 12 the new top may be at -42 at most.
        highestFree = std::min(highestFree, bottom - StackGap);
    }
    // Turns the top edge back into a pivot position: -42 less 30 rests the toast at -72. With no
    // live toasts it stays at its own place.
    toast.SetRestingPosition({toast.RestingPosition().x, highestFree - above});
}

void ToastManager::RestInAFreeGap(Toast& toast) {
    // The gap search works in pixels and resting places in canvas units. This factor converts both
    // ways: at 2 pixels per unit the stack gap of 12 is passed as 24, and a shift of 48 pixels
    // moves the toast by 24 units. A factor of zero could not be divided by, so the toast then
    // keeps its place.
    const float pixelsPerUnit = toast.Transform().LocalToScreen().d;
    if (pixelsPerUnit <= 0)
        return;
    // The other live toasts count as taken space too, so leaving a marked area does not put the
    // new toast on top of one of them.
    std::vector<ScreenBox> taken;
    for (const Handle<Toast>& live : activeToasts)
        if (const Toast* other = live.Get(); other && other != &toast && !other->Object().IsMarkedForDestruction())
            taken.push_back(RestingBoxOf(*other));
    // With nothing of the screen's to keep readable, the stack stays as it grew.
    Canvas* layer = toast.GetComponentInParent<Canvas>(true);
    const PassingBox passing{RestingBoxOf(toast), &toast.Object(),
                             layer ? layer->RootCanvas().SortOrder() : ToastCanvasSortOrder, StackGap * pixelsPerUnit};
    // Where no gap holds it, it keeps its place in the stack.
    if (const float shift = RiseIntoFreeGap(passing, std::move(taken)).value_or(0); shift != 0)
        toast.SetRestingPosition(toast.RestingPosition() + Vector2{0, shift / pixelsPerUnit});
}

void ToastManager::RegisterToast(Toast* toast) {
    if (toast && std::ranges::find(activeToasts, Handle<Toast>(toast)) == activeToasts.end())
        activeToasts.emplace_back(toast);
}

// A toast can come here more than once, at the end of its sequence and again from its `OnDestroy`;
// one no longer in the list is ignored.
void ToastManager::UnregisterToast(Toast* toast) {
    if (!toast)
        return;
    if (const auto found = std::ranges::find(activeToasts, Handle<Toast>(toast)); found != activeToasts.end())
        activeToasts.erase(found);
}

void ToastManager::PauseAllToasts() {
    // Goes backwards because empty handles are erased on the way: removing index 2 shifts only the
    // entries after it, which have been visited.
    for (size_t index = activeToasts.size(); index-- > 0;) {
        if (Toast* toast = activeToasts[index].Get())
            toast->PauseAnimation();
        else
            activeToasts.erase(activeToasts.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void ToastManager::ResumeAllToasts() {
    for (size_t index = activeToasts.size(); index-- > 0;) {
        if (Toast* toast = activeToasts[index].Get())
            toast->ResumeAnimation();
        else
            activeToasts.erase(activeToasts.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void ToastManager::TestMultipleToasts() {
    for (int number = 1; number <= 3; ++number)
        ShowToast(fmt::format("测试Toast消息 {}", number));
}

// Losing focus and being paused can both be reported for one interruption; the second pause or
// resume finds nothing to do in the toast.
void ToastManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        ResumeAllToasts();
    else
        PauseAllToasts();
}

void ToastManager::OnApplicationPause(bool paused) {
    if (paused)
        PauseAllToasts();
    else
        ResumeAllToasts();
}

/// Counts on while the toast is paused, so that a toast frozen by a lost focus still goes in the end.
Routine ToastManager::ToastTimeoutProtection(Handle<Toast> toast) {
    float counter = 0;
    // With the default of 5 seconds this takes about fifty steps, well beyond the 2.8 seconds a
    // toast lasts by default. A toast that ends normally breaks the loop early, and the check
    // below then leaves without a warning.
    while (toast && !toast->Object().IsMarkedForDestruction() && counter < maxToastLifetime) {
        co_await WaitSeconds(GuardStepSeconds);
        counter += GuardStepSeconds;
    }
    if (!toast || toast->Object().IsMarkedForDestruction())
        co_return;
    LogManager::Warning(LogTag::General, "[ToastManager] Toast超时({}秒)，强制销毁: {}", FormatFloat(maxToastLifetime),
                        toast->Object().Name());
    // Taken off the list at once, so that the next toast is not stacked under one that is going.
    UnregisterToast(toast.Get());
    Destroy(&toast->Object());
}

}  // namespace Reelplot
