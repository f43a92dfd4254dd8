/*
 * Builds a round button from the shared template parts, moves it to the play edge at `top` and
 * adds the Button that the caller gets back.
 */
#include "app/widgets/play_edge_button.h"

#include "app/templates/round_button_parts.h"
#include "engine/ui/button.h"

namespace Reelplot {

using namespace TemplateParts;

Button& AddPlayEdgeButton(GameObject& screen, const std::string& name, std::string_view icon,
                          const std::string& caption, float top) {
    const RoundButtonParts parts = MakeRoundButton(screen, name, icon, caption);
    PlaceAtPlayEdge(parts.object, top);
    return parts.object.AddComponent<Button>();
}

}  // namespace Reelplot
