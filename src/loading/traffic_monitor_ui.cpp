/*
 * Shows the traffic monitor's counters on screen and lets the user hide or reset them. Start
 * builds a default panel if the scene supplied no panel or texts, connects whichever buttons exist
 * and draws the first figures. Update then handles the toggle key and calls UpdateUI at the set
 * interval. The counters stay in TrafficMonitor, which is looked up for each refresh and click.
 */
#include "loading/traffic_monitor_ui.h"

#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "loading/traffic_monitor.h"

#include <fmt/format.h>

namespace Reelplot {

using namespace Engine;

namespace {

// Used as both anchor and pivot; y grows upwards, so offsets into the parent have a negative y.
constexpr Vector2 topLeft{0, 1};

void PlaceTopLeft(RectTransform& rect, Vector2 position, Vector2 size) {
    rect.SetAnchors(topLeft, topLeft);
    rect.SetPivot(topLeft);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

// Reuses a canvas found in the scene and builds one only when there is none.
GameObject& OverlayCanvas() {
    if (Canvas* canvas = FindObjectOfType<Canvas>())
        return canvas->Object();
    GameObject& object = GameObject::Create("TrafficMonitorCanvas");
    object.AddComponent<Canvas>();
    object.AddComponent<CanvasScaler>();
    object.AddComponent<GraphicRaycaster>();
    return object;
}

// Skips an empty handle, so a scene may supply just some of the texts.
void Write(const Handle<Text>& text, std::string value) {
    if (text)
        text->SetText(std::move(value));
}

}  // namespace

void TrafficMonitorUI::Start() {
    // One supplied panel or text is enough to suppress the default layout; buttons do not count
    // here.
    if (!panel && !totalTrafficText && !sessionTrafficText && !requestCountText && !categoryDetailText)
        CreateDefaultUI();
    // Called for its side effect: the monitor is created now if none is registered yet.
    TrafficMonitor::Instance();
    if (toggleButton)
        toggleButton->onClick.Add(this, &TrafficMonitorUI::ToggleVisibility);
    if (resetSessionButton)
        resetSessionButton->onClick.Add(this, [] {
            // Looked up at click time, so the handler holds no pointer to a monitor that may be
            // gone by then.
            if (TrafficMonitor* monitor = TrafficMonitor::Instance())
                monitor->ResetSession();
        });
    if (resetAllButton)
        resetAllButton->onClick.Add(this, [] {
            if (TrafficMonitor* monitor = TrafficMonitor::Instance())
                monitor->ResetAll();
        });
    UpdateUI();
}

void TrafficMonitorUI::Update() {
    if (Input::GetKeyDown(toggleKey))
        ToggleVisibility();
    // Checked each frame, but the texts are rebuilt only once `updateInterval` has passed since
    // the last refresh.
    if (Time().time - lastUpdateTime >= updateInterval) {
        UpdateUI();
        lastUpdateTime = Time().time;
    }
}

// Only flips the flag and the panel. A panel shown again keeps its old figures until the next
// interval refresh.
void TrafficMonitorUI::ToggleVisibility() {
    isVisible = !isVisible;
    if (panel)
        panel->SetActive(isVisible);
}

void TrafficMonitorUI::UpdateUI() {
    // Hidden figures are not rebuilt. Without a panel the toggle hides nothing, so the texts must
    // go on refreshing.
    if (!isVisible && panel)
        return;
    const TrafficMonitor* monitor = TrafficMonitor::Instance();
    if (!monitor)
        return;
    Write(totalTrafficText, fmt::format("总流量: {} ({}次)", TrafficMonitor::FormatBytes(monitor->GetTotalBytes()),
                                        monitor->GetTotalRequestCount()));
    Write(sessionTrafficText, "会话流量: " + TrafficMonitor::FormatBytes(monitor->GetSessionBytes()));
    Write(requestCountText,
          fmt::format("请求: 总{}次 | 会话{}次", monitor->GetTotalRequestCount(), monitor->GetSessionRequestCount()));
    // The empty indent puts the category lines flush left; each brings its own line break.
    Write(categoryDetailText, "分类统计:" + monitor->CategoryLines(""));
}

// The rows are 30 high with gaps of 5, hence offsets -10, -45 and -80. The category block starts
// at -115 and is 120 high, so it ends at 235 of the panel's 250. Width 330 leaves a margin of 10
// on both sides of 350. No buttons are made here, which leaves `toggleKey` as the control.
void TrafficMonitorUI::CreateDefaultUI() {
    GameObject& canvas = OverlayCanvas();
    GameObject& overlay = GameObject::Create("TrafficPanel", &canvas);
    PlaceTopLeft(overlay.Transform(), {10, -10}, {350, 250});
    overlay.AddComponent<Image>().SetColor({0, 0, 0, 0.8f});
    panel = &overlay;
    totalTrafficText = CreateText(overlay, "TotalTraffic", {10, -10}, {330, 30});
    sessionTrafficText = CreateText(overlay, "SessionTraffic", {10, -45}, {330, 30});
    requestCountText = CreateText(overlay, "RequestCount", {10, -80}, {330, 30});
    categoryDetailText = CreateText(overlay, "CategoryDetail", {10, -115}, {330, 120});
    // Overrides the defaults from CreateText: this block holds several lines, so it uses smaller
    // type and fills from the top.
    categoryDetailText->SetFontSize(12);
    categoryDetailText->SetAlignment(TextAnchor::UpperLeft);
}

Handle<Text> TrafficMonitorUI::CreateText(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    PlaceTopLeft(object.Transform(), position, size);
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(14);
    text.SetColor({1, 1, 1, 1});
    text.SetAlignment(TextAnchor::MiddleLeft);
    // Keeps the text from taking pointer input meant for what lies beneath it.
    text.SetRaycastTarget(false);
    return &text;
}

}  // namespace Reelplot
