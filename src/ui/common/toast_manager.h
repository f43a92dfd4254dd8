#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Canvas;
}  // namespace Engine
class Toast;

/// Shows short messages near the bottom of the screen: each one a separate toast made from the template, several at
/// once, no queue. A toast that comes while others are still there rests under them, so that none covers another and
/// the stack never climbs over what lies above its place; one that would rest over a heading or offers marked with
/// `ToastKeepOut` rests in the nearest gap of the screen, below them where there is room, else above.
/// Placed in the scene; never made by a look-up.
class ToastManager : public Component {
public:
    /// Its root carries a `Toast`.
    ObjectTemplate toastPrefab;
    /// The canvas that receives the container; the first canvas of the scene, else one made for toasts.
    Handle<Canvas> targetCanvas;
    /// The parent of every toast; made along the bottom edge of the canvas when empty.
    Handle<RectTransform> container;
    std::string testMessage = "这是一条测试Toast消息";
    /// A toast still there after this many seconds is destroyed.
    float maxToastLifetime = 5;

    /// The entry point of every caller: shows a toast, or logs that there is no manager.
    static void Show(const std::string& message);
    /// The registered manager, else the first active one in the scene; null, with an error, when there is none.
    static ToastManager* Instance();

    void ShowToast(const std::string& message);
    void RegisterToast(Toast* toast);
    void UnregisterToast(Toast* toast);
    void PauseAllToasts();
    void ResumeAllToasts();
    void TestToast() { ShowToast(testMessage); }
    void TestMultipleToasts();

    const std::vector<Handle<Toast>>& ActiveToasts() const { return activeToasts; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void EnsureCanvasAndContainer();
    /// Lowers the new toast's resting place under the toasts still on screen, measured with its own message.
    void StackBelowLiveToasts(Toast& toast, const std::string& message);
    /// Moves the new toast's resting place off what the screen marks to keep readable, into the nearest gap that holds
    /// it: down first, as the stack grows, then up. Where no gap holds it, it keeps its place in the stack.
    void RestInAFreeGap(Toast& toast);
    Routine ToastTimeoutProtection(Handle<Toast> toast);

    std::vector<Handle<Toast>> activeToasts;
    /// Canvas units between stacked toasts.
    static constexpr float StackGap = 12;
};

}  // namespace Reelplot
