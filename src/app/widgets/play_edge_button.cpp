#include "app/widgets/play_edge_button.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"

namespace Reelplot {

using namespace TemplateParts;

Button& AddPlayEdgeButton(GameObject& screen, const std::string& name, std::string_view icon,
                          const std::string& caption, float top) {
    GameObject& object = Child(name, screen);
    Place(object, {1, 1}, {1, 1}, {-Theme::spacingLarge, -top}, {Theme::tapTarget, Theme::tapTarget});
    AddPanel(object, Theme::panel, Theme::tapTarget / 2);
    Button& button = object.AddComponent<Button>();
    GameObject& glyph = Child("Icon", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {48, 48});
    AddIcon(glyph, icon);
    GameObject& label = Child("Label", object);
    Place(label, {0.5f, 0}, {0.5f, 0}, {0, 4}, {Theme::tapTarget, 26});
    AddText(label, 20, Theme::textSecondary, TextAnchor::MiddleCenter).SetText(caption);
    return button;
}

}  // namespace Reelplot
