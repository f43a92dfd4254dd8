#include "app/templates/story_overlay_templates.h"
#include "app/templates/template_parts.h"
#include "engine/scene/rect_transform.h"
#include "ui/common/pulse_animation.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float IconSize = 96;
/// Where the drawn pointer's tip lies in its picture, from the bottom left.
constexpr Vector2 TipPivot{0.31f, 0.77f};

}  // namespace

ObjectTemplate NewbieGuideIconTemplate() {
    return {"NewbieGuideIcon", [](GameObject& root) {
                // Placed by its tip: the icon hangs below and right of the point it marks.
                Place(root, {0, 0.5f}, TipPivot, {0, 0}, {IconSize, IconSize});
                AddIcon(root, "UI/Common/Pointer");
                root.AddComponent<PulseAnimation>();
            }};
}

}  // namespace Reelplot
