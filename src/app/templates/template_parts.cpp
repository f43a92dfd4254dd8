#include "app/templates/template_parts.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot::TemplateParts {

using namespace Engine;

GameObject& Child(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, &parent);
}

GameObject& Stretched(const std::string& name, GameObject& parent) {
    GameObject& object = Child(name, parent);
    object.Transform().Stretch();
    return object;
}

RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Panel& AddPanel(GameObject& object, const Color& fill, float radius, float border) {
    Panel& panel = object.AddComponent<Panel>();
    panel.SetStyle({radius, fill, border, Theme::panelBorder});
    return panel;
}

Text& AddText(GameObject& object, float size, const Color& color, TextAnchor alignment, bool bold) {
    Text& text = object.AddComponent<StyledText>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetBold(bold);
    text.SetRaycastTarget(false);
    return text;
}

Image& AddIcon(GameObject& object, std::string_view path) {
    Image& image = object.AddComponent<Image>();
    if (const SpriteRef sprite = BuiltInResources::LoadSprite(path))
        image.SetSprite(*sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace Reelplot::TemplateParts
