#pragma once

#include "app/theme.h"
#include "engine/base/color.h"
#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class HorizontalLayoutGroup;
class Image;
class Mask;
class Panel;
class RectTransform;
class ScrollRect;
}  // namespace Reelplot::Engine

/// The small building steps that every screen template is made of, so that all screens share one look.
namespace Reelplot::TemplateParts {

GameObject& Child(const std::string& name, GameObject& parent);

/// A child stretched over the whole of its parent.
GameObject& Stretched(const std::string& name, GameObject& parent);

/// Placed by anchors and pivot at one point of its parent, with a size.
Engine::RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);

/// A rounded panel with the theme's border colour.
Engine::Panel& AddPanel(GameObject& object, const Color& fill, float radius = Theme::panelRadius,
                        float border = Theme::borderWidth);

/// A styled text that lets taps through to what is under it.
Engine::Text& AddText(GameObject& object, float size, const Color& color, Engine::TextAnchor alignment,
                      bool bold = false);

/// A built-in picture keeping its proportions, letting taps through.
Engine::Image& AddIcon(GameObject& object, std::string_view path);

/// A progress bar's fill on `object`: the accent colour, filling from the left, empty, letting taps through.
Engine::Image& AddAccentFill(GameObject& object);

/// What `AddScrollView` builds.
struct ScrollView {
    Engine::ScrollRect& scroll;
    Engine::Mask& mask;
    Engine::RectTransform& content;
};

/// Makes `view` scroll along one axis: a viewport over all of it that clips to itself and, clear, still takes the
/// drags between items, holding an empty content of that name. A vertical content hangs from the viewport's top
/// over its width; a horizontal one the caller anchors.
ScrollView AddScrollView(GameObject& view, const std::string& contentName, bool horizontal);

/// Lays out the content's children in a row at their own sizes, and makes the content as wide as the row.
Engine::HorizontalLayoutGroup& AddRow(GameObject& content, float spacing, Engine::TextAnchor alignment);

}  // namespace Reelplot::TemplateParts
