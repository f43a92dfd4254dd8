#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/base/vector2.h"
#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace Reelplot::Engine {

/// Where a laid-out text goes on screen: the top-left of its box, a clockwise turn about that point in degrees, and
/// a scale.
struct TextPlacement {
    Vector2 position;
    float rotation = 0;
    float scale = 1;
};

/// Draws the text's glyphs in `color`, which the markup's colours multiply (alpha included); italic glyphs lean.
void DrawTextLayout(Renderer& renderer, const TextLayout& layout, const TextPlacement& placement, const Color& color);

}  // namespace Reelplot::Engine
