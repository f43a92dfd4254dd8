#include "app/templates/round_button_parts.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/ui/image.h"

namespace Reelplot::TemplateParts {

namespace {

constexpr float IconSize = 48;
constexpr float CaptionSize = 20;
constexpr float MinCaptionSize = 14;
/// What the disc's curve takes from the caption's width, over both sides.
constexpr float CaptionInset = 24;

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
    // Narrower than the disc, whose edge curves in at the caption's height: a long caption (显示弹幕) shrinks to stay
    // inside it rather than spill over the rim.
    GameObject& label = Child("Label", object);
    Place(label, {0.5f, 0}, {0.5f, 0}, {0, 4}, {side - CaptionInset, 26});
    Engine::Text& text = AddText(label, CaptionSize, Theme::textSecondary, Engine::TextAnchor::MiddleCenter);
    text.SetBestFit(true, MinCaptionSize, CaptionSize);
    text.SetText(caption);
    return {object, image, text};
}

void PlaceAtPlayEdge(GameObject& button, float top) {
    Place(button, {1, 1}, {1, 1}, {-Theme::spacingLarge, -top}, {Theme::tapTarget, Theme::tapTarget});
}

}  // namespace Reelplot::TemplateParts
