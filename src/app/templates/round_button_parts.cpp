#include "app/templates/round_button_parts.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/ui/image.h"

namespace Reelplot::TemplateParts {

namespace {

constexpr float IconSize = 48;

}  // namespace

RoundButtonParts MakeRoundButton(GameObject& parent, const std::string& name, std::string_view icon,
                                 const std::string& caption, float side) {
    GameObject& object = Child(name, parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {side, side});
    // Rounded by half its side, or its edges show flat.
    AddPanel(object, Theme::panel, side / 2);
    GameObject& glyph = Child("Icon", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {IconSize, IconSize});
    Engine::Image& image = AddIcon(glyph, icon);
    GameObject& label = Child("Label", object);
    Place(label, {0.5f, 0}, {0.5f, 0}, {0, 4}, {side, 26});
    Engine::Text& text = AddText(label, 20, Theme::textSecondary, Engine::TextAnchor::MiddleCenter);
    text.SetText(caption);
    return {object, image, text};
}

void PlaceAtPlayEdge(GameObject& button, float top) {
    Place(button, {1, 1}, {1, 1}, {-Theme::spacingLarge, -top}, {Theme::tapTarget, Theme::tapTarget});
}

}  // namespace Reelplot::TemplateParts
