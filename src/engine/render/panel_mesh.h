#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/render/mesh.h"

namespace Reelplot::Engine {

/// A rounded rectangle drawn without an image, as the theme's translucent panels are.
struct PanelStyle {
    /// Corner radius in pixels; more than half the shorter side makes a pill.
    float radius = 0;
    Color fill;
    /// Drawn inside the edge; 0 for none.
    float borderWidth = 0;
    Color border;

    bool operator==(const PanelStyle&) const = default;
};

/// The panel over a quad of `width` x `height` pixels, with edges smoothed over one pixel.
void AddPanelMesh(Mesh& mesh, float width, float height, const PanelStyle& style);

}  // namespace Reelplot::Engine
