#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"

#include <vector>

namespace Reelplot::Engine {

/// A point of a shape laid over a quad: where it sits as (s, t) across the quad, each 0..1 from its top-left, what
/// it samples (0..1 over the texture, (0, 0) its top-left), and its colour before the tint.
struct MeshVertex {
    Vector2 place;
    Vector2 uv;
    Color color = Color::White();
};

/// Triangles over a quad, before they are placed on screen.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// A rectangle across the quad with its rectangle of texture.
    void AddRect(const Rect& place, const Rect& uv, const Color& color = Color::White());
    /// A fan around the first point; the points go round the outline of a convex polygon.
    void AddFan(const std::vector<MeshVertex>& points);
};

}  // namespace Reelplot::Engine
