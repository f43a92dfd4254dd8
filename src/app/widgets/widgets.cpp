#include "app/widgets/widgets.h"

#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace Reelplot::Widgets {

using namespace Engine;

GameObject& MakeCanvas(const std::string& name, int sortOrder, GameObject* parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<Canvas>().SetSortOrder(sortOrder);
    object.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    object.AddComponent<GraphicRaycaster>();
    return object;
}

GameObject& MakePanel(GameObject& parent, const std::string& name) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().Stretch();
    object.AddComponent<Panel>().SetStyle({Theme::panelRadius, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    return object;
}

Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float size) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().Stretch();
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(Theme::textPrimary);
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().SetSizeDelta({Theme::buttonWidth, Theme::tapTarget});
    const bool primary = style == ButtonStyle::Primary;
    Panel& face = object.AddComponent<Panel>();
    face.SetStyle({Theme::buttonRadius, primary ? Theme::accent : Theme::panel, primary ? 0 : Theme::borderWidth,
                   Theme::panelBorder});
    Button& button = object.AddComponent<Button>();
    Text& text = MakeLabel(object, "Label", label, Theme::bodySize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(primary ? Theme::textOnAccent : Theme::textPrimary);
    return button;
}

void Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

}  // namespace Reelplot::Widgets
