#include "app/scenes/development_overlays.h"

#include "app/scenes/devtools_placement.h"
#include "app/scenes/devtools_test_components_placement.h"
#include "app/scenes/story_ads_placement.h"
#include "app/theme.h"
#include "app/widgets/debug_console_panel.h"
#include "app/widgets/developer_menu.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "loading/traffic_monitor_ui.h"

#include <vector>

namespace Reelplot {

using namespace Engine;

namespace {

constexpr int overlaySortOrder = 990;  // Above the game's own overlays.
constexpr float trafficWidth = 640;
constexpr float trafficLine = 40;

void PlaceFromTopLeft(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

Handle<Text> TrafficLine(GameObject& panel, const std::string& name, int row, float height = trafficLine) {
    Text& text = Widgets::MakeLabel(panel, name, "", Theme::captionSize);
    PlaceFromTopLeft(text.Object(), {Theme::spacing, -Theme::spacing - row * trafficLine},
                     {trafficWidth - 2 * Theme::spacing, height});
    text.SetAlignment(TextAnchor::MiddleLeft);
    return &text;
}

Handle<Button> SmallButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 position) {
    Button& button = Widgets::MakeButton(parent, name, label, Widgets::ButtonStyle::Secondary);
    PlaceFromTopLeft(button.Object(), position, {200, Theme::tapTarget * 0.7f});
    return &button;
}

void PlaceTrafficOverlay(GameObject& canvas) {
    TrafficMonitorUI& overlay = canvas.AddComponent<TrafficMonitorUI>();
    // F8 belongs to the console here; the 流量 button shows and hides the figures.
    overlay.toggleKey = Key::Unknown;
    // Outside the panel, so that it stays to bring the panel back; it goes into the developer menu.
    overlay.toggleButton = SmallButton(canvas, "TrafficToggle", "流量", {Theme::spacing, -Theme::spacing});
    GameObject& panel = Widgets::MakePanel(canvas, "TrafficPanel");
    PlaceFromTopLeft(panel, {Theme::spacing, -Theme::spacing},
                     {trafficWidth, 7 * trafficLine + 2 * Theme::spacing + 80});
    overlay.panel = &panel;
    overlay.totalTrafficText = TrafficLine(panel, "TotalTraffic", 0);
    overlay.sessionTrafficText = TrafficLine(panel, "SessionTraffic", 1);
    overlay.requestCountText = TrafficLine(panel, "RequestCount", 2);
    overlay.categoryDetailText = TrafficLine(panel, "CategoryDetail", 3, 3 * trafficLine);
    overlay.categoryDetailText->SetAlignment(TextAnchor::UpperLeft);
    overlay.categoryDetailText->SetFontSize(Theme::captionSize * 0.85f);
    const float buttons = -Theme::spacing - 6 * trafficLine - Theme::spacingSmall;
    overlay.resetSessionButton = SmallButton(panel, "ResetSession", "重置会话", {Theme::spacing, buttons});
    overlay.resetAllButton = SmallButton(panel, "ResetAll", "全部重置", {Theme::spacing * 2 + 200, buttons});
    // Closed until asked for: open, it would lie under the other developer panels.
    overlay.ToggleVisibility();
}

}  // namespace

void PlaceDevelopmentOverlays(DebugConsole* console) {
    GameObject& canvas = Widgets::MakeCanvas("DevelopmentOverlays", overlaySortOrder);
    PlaceTrafficOverlay(canvas);
    if (console)
        DebugConsolePanel::Create(canvas, *console);
    // ---- Story ads ----
    PlaceAdTestPanel(canvas);
    // ---- Developer tools ----
    PlaceDeveloperTools(canvas);
    // ---- Developer test components ----
    PlaceDeveloperTestComponents(canvas);
    // ---- The developer menu ----
    // The tools' toggles go into one row behind a single button: no corner of every screen is free for all of them.
    std::vector<Handle<GameObject>> toggles;
    for (const char* name :
         {"TrafficToggle", "AdTestToggle", "NodeJumpToggle", "StorageResetButton", "DebugConsoleToggle"})
        toggles.emplace_back(canvas.FindChild(name));
    DeveloperMenu::Make(canvas, toggles);
}

}  // namespace Reelplot
