/*
 * Wraps the steps that screen templates repeat: make a child, place it, give it a look. Most
 * helpers add a component to an object the caller has already made and return it for further
 * settings. Text, icons and the accent fill turn raycasts off, while panels leave them as they
 * are, so a panel that should let taps through needs that set by its caller.
 */
#include "app/templates/template_parts.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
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
    // With both anchors on one point, the size delta is the plain size and the position is the
    // distance from that point to the pivot. Anchor and pivot {0, 1} with position {10, -20} put
    // the top left corner 10 in and 20 down.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Panel& AddPanel(GameObject& object, const Color& fill, float radius, float border) {
    Panel& panel = object.AddComponent<Panel>();
    // The border colour is fixed here; a caller that wants another one calls SetStyle again on the
    // returned panel.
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
    // A picture that is not found leaves the image without a sprite, and the caller still gets a
    // usable reference.
    if (const SpriteRef sprite = BuiltInResources::LoadSprite(path))
        image.SetSprite(*sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

Image& AddAccentFill(GameObject& object) {
    Image& bar = object.AddComponent<Image>();
    bar.SetColor(Theme::accent);
    // The fill amount only has an effect on a Filled image. It starts at 0, and the owner raises
    // it towards 1.
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Left);
    bar.SetFillAmount(0);
    bar.SetRaycastTarget(false);
    return bar;
}

ScrollView AddScrollView(GameObject& view, const std::string& contentName, bool horizontal) {
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // Exactly one axis is on, chosen by the flag.
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(!horizontal);
    GameObject& viewport = Stretched("Viewport", view);
    // The mask needs a graphic on its own object to cut by. SetShowMaskGraphic below keeps that
    // graphic from being drawn.
    viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    Mask& mask = viewport.AddComponent<Mask>();
    mask.SetShowMaskGraphic(false);
    RectTransform& content = Child(contentName, viewport).Transform();
    if (!horizontal) {
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        // The width follows the viewport, and the height is 0 until the caller lays out or sizes
        // the content.
        content.SetSizeDelta({0, 0});
    }
    scroll.SetViewport(&viewport.Transform());
    scroll.SetContent(&content);
    return {scroll, mask, content};
}

HorizontalLayoutGroup& AddRow(GameObject& content, float spacing, TextAnchor alignment) {
    HorizontalLayoutGroup& layout = content.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetChildAlignment(alignment);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Only the width is fitted, so the content's height remains the caller's to set.
    content.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    return layout;
}

}  // namespace Reelplot::TemplateParts
