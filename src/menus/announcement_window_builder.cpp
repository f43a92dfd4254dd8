/*
 * Creates the announcement window's object tree on awakening and wires it up. The canvas goes
 * under this component's own object, the panel under the canvas, and the title, content and close
 * button under the panel. The parts are built first because the window component receives them as
 * handles, and the panel is switched off at the end. Handles to the canvas and the window
 * component are kept for the accessors.
 */
#include "menus/announcement_window_builder.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/announcement_window.h"

namespace Reelplot {

namespace {

using Engine::RectTransform;

// Where the two anchors coincide on an axis, sizeDelta is the size itself; where they differ, it
// is added to the span between them.
RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 position) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Text& AddLabel(GameObject& object, const std::string& text, float size, Engine::TextAnchor alignment) {
    Engine::Text& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor({1, 1, 1, 1});
    return label;
}

}  // namespace

void AnnouncementWindowBuilder::Awake() {
    GameObject& overlay = GameObject::Create("AnnouncementCanvas", &Object());
    overlay.AddComponent<Engine::Canvas>().SetSortOrder(CanvasSortingOrder);
    Engine::CanvasScaler& scaler = overlay.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::CanvasScaler::Mode::ScaleWithScreenSize);
    // The sizes and offsets below are in units of this reference resolution and scale with the
    // screen.
    scaler.SetReferenceResolution({1920, 1080});
    overlay.AddComponent<Engine::GraphicRaycaster>();
    canvas = overlay;

    GameObject& panel = GameObject::Create("AnnouncementWindow", &overlay);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 600}, {0, 0});
    panel.AddComponent<Engine::Image>().SetColor({0.1f, 0.1f, 0.1f, 0.95f});

    GameObject& title = GameObject::Create("Title", &panel);
    // Stretches over the panel's full width of 800. At 60 high and centred 30 below the top edge,
    // it fills the top strip exactly.
    Place(title, {0, 1}, {1, 1}, {0, 60}, {0, -30});
    Engine::Text& titleLabel = AddLabel(title, "公告", 32, Engine::TextAnchor::MiddleCenter);

    GameObject& content = GameObject::Create("Content", &panel);
    // Stretched both ways and reduced to 760 by 500, then moved down by 30. That leaves margins of
    // 20 at the sides and bottom and 80 at the top, which clears the 60-high title by 20.
    Place(content, {0, 0}, {1, 1}, {-40, -100}, {0, -30});
    Engine::Text& contentLabel = AddLabel(content, "暂无公告内容", 24, Engine::TextAnchor::UpperLeft);

    GameObject& close = GameObject::Create("CloseButton", &panel);
    // Centred 20 in from both edges, a 40 by 40 square sits flush in the top right corner.
    Place(close, {1, 1}, {1, 1}, {40, 40}, {-20, -20});
    Engine::Image& face = close.AddComponent<Engine::Image>();
    face.SetColor({0.8f, 0.2f, 0.2f, 1});
    Engine::Button& button = close.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    // This is a local copy, so the changes take effect only through SetColors below; fields not
    // set here keep the button's values.
    Engine::Selectable::ColorBlock colors = button.Colors();
    colors.normal = {0.8f, 0.2f, 0.2f, 1};
    colors.highlighted = {1, 0.3f, 0.3f, 1};
    colors.pressed = {0.6f, 0.1f, 0.1f, 1};
    button.SetColors(colors);

    GameObject& cross = GameObject::Create("CloseText", &close);
    Place(cross, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddLabel(cross, "X", 24, Engine::TextAnchor::MiddleCenter);

    // The window's component stays on the canvas, which is always active, so that its start-up check runs while
    // the window itself starts hidden.
    AnnouncementWindow& announcement = overlay.AddComponent<AnnouncementWindow>();
    // The parts are assigned before the component's Start runs, because Start attaches the close
    // listener and would skip it if closeButton were still empty.
    announcement.windowPanel = panel;
    announcement.titleText = titleLabel;
    announcement.contentText = contentLabel;
    announcement.closeButton = button;
    window = announcement;
    panel.SetActive(false);
}

}  // namespace Reelplot
