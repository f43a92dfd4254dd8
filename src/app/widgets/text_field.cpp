/*
 * Builds an input field as a faintly filled panel holding two texts laid over each other, one for
 * what is typed and one for the placeholder. Both come from InsetText, so the hint stands exactly
 * where the typed text will begin, and the InputField is then given each of them.
 */
#include "app/widgets/text_field.h"

#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace Reelplot::Widgets {

using namespace Engine;

namespace {

constexpr Color fieldFill{1, 1, 1, 0.1f};

Text& InsetText(GameObject& field, const std::string& name, float size, Color colour) {
    Text& text = MakeLabel(field, name, "", size);
    RectTransform& rect = text.Object().Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched, the size is relative to the field: two spacings narrower, and
    // just as high.
    rect.SetSizeDelta({-2 * Theme::spacing, 0});
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetColor(colour);
    // Typed markup shows as plain characters instead of styling the text.
    text.SetRichText(false);
    return text;
}

}  // namespace

InputField& MakeTextField(GameObject& parent, const std::string& name, const std::string& placeholder, float size) {
    GameObject& field = GameObject::Create(name, &parent);
    field.Transform().SetAnchors({0, 0}, {1, 1});
    field.Transform().SetSizeDelta({0, 0});
    field.AddComponent<Panel>().SetStyle({Theme::buttonRadius, fieldFill, Theme::borderWidth, Theme::panelBorder});
    InputField& input = field.AddComponent<InputField>();
    input.SetCaretColor(Theme::accent);
    input.SetTextComponent(&InsetText(field, "Text", size, Theme::textPrimary));
    Text& hint = InsetText(field, "Placeholder", size, Theme::textSecondary);
    hint.SetText(placeholder);
    input.SetPlaceholder(&hint);
    return input;
}

}  // namespace Reelplot::Widgets
