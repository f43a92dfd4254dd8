/*
 * Builds the basic UI pieces that screens are put together from. The Make functions create an
 * object under the given parent, style it from the theme and return it or its main component, so
 * that the caller can adjust it further. Panels and labels start out stretched over their parent;
 * Place replaces that with a fixed size at one point.
 */
#include "app/widgets/widgets.h"

#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"

namespace Reelplot::Widgets {

using namespace Engine;

GameObject& MakeCanvas(const std::string& name, int sortOrder, GameObject* parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<Canvas>().SetSortOrder(sortOrder);
    // Halfway between following the width and following the height, so that neither alone decides
    // the scale.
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
    // A label lies over the button it names, and must not take the taps meant for it.
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style) {
    GameObject& object = GameObject::Create(name, &parent);
    object.Transform().SetSizeDelta({Theme::buttonWidth, Theme::tapTarget});
    const bool primary = style == ButtonStyle::Primary;
    Panel& face = object.AddComponent<Panel>();
    // A primary button has a border width of 0, so the border colour matters only for the
    // secondary style.
    face.SetStyle({Theme::buttonRadius, primary ? Theme::accent : Theme::panel, primary ? 0 : Theme::borderWidth,
                   Theme::panelBorder});
    Button& button = object.AddComponent<Button>();
    Text& text = MakeLabel(object, "Label", label, Theme::bodySize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(primary ? Theme::textOnAccent : Theme::textPrimary);
    return button;
}

GameObject& MakeScrollingColumn(GameObject& list, const std::string& name, float spacing) {
    GameObject& column = GameObject::Create(name, &list);
    RectTransform& rect = column.Transform();
    // Anchored along the list's top edge with the pivot at the top, so that the column grows
    // downward as rows are added. The zero height is only a start: the fitter below sets it from
    // the rows.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({Theme::spacing, Theme::spacing, Theme::spacingSmall, Theme::spacingSmall});
    layout.SetSpacing(spacing);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandHeight(false);
    column.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    // The list may already clip its content, and needs only one mask.
    if (!list.GetComponent<RectMask2D>())
        list.AddComponent<RectMask2D>();
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetContent(&column.Transform());
    return column;
}

// Both anchors share one point, so the size delta is the plain size, and the offset runs from that
// point to the object's centre. Anchor {0.5, 1}, size {200, 80} and offset {0, -40} put the top
// edge exactly on the parent's.
void Place(GameObject& object, Vector2 anchor, Vector2 size, Vector2 offset) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

}  // namespace Reelplot::Widgets
