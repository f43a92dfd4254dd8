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
#include "ui/common/toast.h"
#include "ui/common/toast_keep_out.h"

#include <algorithm>
#include <optional>

namespace Reelplot {

namespace {

constexpr int ToastCanvasSortOrder = 999;
constexpr float GuardStepSeconds = 0.1f;

/// A rectangle on the screen, in pixels, Y up.
struct ScreenBox {
    float left, right, bottom, top;
};

ScreenBox BoxOf(const RectTransform& transform) {
    const auto corners = transform.ScreenCorners();
    ScreenBox box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const Vector2& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

/// Where the toast rests, on the screen: its box now, moved by what remains of its rise.
ScreenBox RestingBoxOf(const Toast& toast) {
    const RectTransform& rect = toast.Transform();
    const float rise = (toast.RestingPosition().y - rect.AnchoredPosition().y) * rect.LocalToScreen().d;
    ScreenBox box = BoxOf(rect);
    box.bottom += rise;
    box.top += rise;
    return box;
}

/// Whether a graphic is drawn over the toasts: on a canvas sorted above theirs, as a full-screen ad is.
bool OverToasts(const GameObject& object, int toastOrder) {
    Canvas* canvas = object.GetComponentInParent<Canvas>(true);
    return canvas && canvas->RootCanvas().SortOrder() > toastOrder;
}

/// Whether the area shows with nothing of another screen over it: the top-most graphic at its centre belongs to what
/// holds the area (its own, a sibling's, or one it lies on), not to a page or a window opened over them. What is drawn
/// over the toasts as well does not count: an ad that pays out as it closes leaves the toasts and the area together.
bool Uncovered(const GameObject& area, int toastOrder) {
    const GameObject* holder = area.Parent() ? area.Parent() : &area;
    for (const RaycastResult& hit : UiRaycast::RaycastAll(area.Transform().ScreenCenter())) {
        const GameObject* top = hit.object.Get();
        if (!top || OverToasts(*top, toastOrder))
            continue;
        return top == holder || top->IsChildOf(*holder) || holder->IsChildOf(*top);
    }
    return true;
}

/// A stretch of the screen's height, in pixels.
struct Band {
    float bottom, top;
};

/// What is left of the screen's height between the taken bands, from the bottom up.
std::vector<Band> FreeBands(std::vector<Band> taken, float screenHeight) {
    std::ranges::sort(taken, {}, &Band::bottom);
    std::vector<Band> free;
    float from = 0;
    for (const Band& band : taken) {
        if (band.bottom > from)
            free.push_back({from, std::min(band.bottom, screenHeight)});
        from = std::max(from, band.top);
    }
    if (from < screenHeight)
        free.push_back({from, screenHeight});
    return free;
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
    const float above = rect.Rect().height * (1 - rect.Pivot().y);
    float highestFree = toast.RestingPosition().y + above;
    for (const Handle<Toast>& live : activeToasts) {
        const Toast* other = live.Get();
        if (!other || other->Object().IsMarkedForDestruction())
            continue;
        const RectTransform& otherRect = other->Transform();
        const float bottom = other->RestingPosition().y - otherRect.Rect().height * otherRect.Pivot().y;
        highestFree = std::min(highestFree, bottom - StackGap);
    }
    toast.SetRestingPosition({toast.RestingPosition().x, highestFree - above});
}

void ToastManager::RestInAFreeGap(Toast& toast) {
    const float pixelsPerUnit = toast.Transform().LocalToScreen().d;
    if (pixelsPerUnit <= 0)
        return;
    const ScreenBox own = RestingBoxOf(toast);
    const float gap = StackGap * pixelsPerUnit;
    std::vector<Band> taken;
    for (const Handle<Toast>& live : activeToasts)
        if (const Toast* other = live.Get(); other && other != &toast && !other->Object().IsMarkedForDestruction()) {
            const ScreenBox box = RestingBoxOf(*other);
            taken.push_back({box.bottom, box.top});
        }
    // Only what lies across the toast's width counts: the toast is as wide as its message. With nothing of the
    // screen's to keep readable, the stack stays as it grew.
    const std::size_t toasts = taken.size();
    Canvas* layer = toast.GetComponentInParent<Canvas>(true);
    const int toastOrder = layer ? layer->RootCanvas().SortOrder() : ToastCanvasSortOrder;
    for (const ToastKeepOut* area : FindObjectsOfType<ToastKeepOut>()) {
        const ScreenBox box = BoxOf(area->Transform());
        if (box.right + gap > own.left && box.left - gap < own.right && Uncovered(area->Object(), toastOrder))
            taken.push_back({box.bottom, box.top});
    }
    if (taken.size() == toasts)
        return;
    // In each gap that holds it, the toast keeps the stack's distance from what is around it, or as much of it as
    // the gap leaves: a window that fills all but a strip of a wide screen still has a toast's room under it.
    const float height = own.top - own.bottom;
    std::optional<float> below, above;
    for (const Band& band : FreeBands(std::move(taken), static_cast<float>(Screen().height))) {
        const float room = band.top - band.bottom - height;
        if (room < 0)
            continue;
        const float margin = std::min(gap, room / 2);
        const float lowest = band.bottom + margin;
        const float highest = band.top - margin - height;
        if (lowest <= own.bottom)
            below = std::min(own.bottom, highest);  // The bands go up the screen: the last one found is the nearest.
        else if (!above)
            above = lowest;
    }
    const std::optional<float> free = below ? below : above;
    if (free && *free != own.bottom)
        toast.SetRestingPosition(toast.RestingPosition() + Vector2{0, (*free - own.bottom) / pixelsPerUnit});
}

void ToastManager::RegisterToast(Toast* toast) {
    if (toast && std::ranges::find(activeToasts, Handle<Toast>(toast)) == activeToasts.end())
        activeToasts.emplace_back(toast);
}

void ToastManager::UnregisterToast(Toast* toast) {
    if (!toast)
        return;
    if (const auto found = std::ranges::find(activeToasts, Handle<Toast>(toast)); found != activeToasts.end())
        activeToasts.erase(found);
}

void ToastManager::PauseAllToasts() {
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
    while (toast && !toast->Object().IsMarkedForDestruction() && counter < maxToastLifetime) {
        co_await WaitSeconds(GuardStepSeconds);
        counter += GuardStepSeconds;
    }
    if (!toast || toast->Object().IsMarkedForDestruction())
        co_return;
    LogManager::Warning(LogTag::General, "[ToastManager] Toast超时({}秒)，强制销毁: {}", FormatFloat(maxToastLifetime),
                        toast->Object().Name());
    UnregisterToast(toast.Get());
    Destroy(&toast->Object());
}

}  // namespace Reelplot
