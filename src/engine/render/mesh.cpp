/*
 * Appends shapes to a shared list of vertices and indices, so that many can be gathered in one
 * mesh.
 */
#include "engine/render/mesh.h"

namespace Reelplot::Engine {

void Mesh::AddRect(const Rect& place, const Rect& uv, const Color& color) {
    if (place.width <= 0 || place.height <= 0)
        return;
    // Indices count from the start of the whole mesh, so each shape is offset by the vertices
    // already there.
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{place.x, place.y}, {uv.x, uv.y}, color});
    vertices.push_back({{place.Right(), place.y}, {uv.Right(), uv.y}, color});
    vertices.push_back({{place.Right(), place.Bottom()}, {uv.Right(), uv.Bottom()}, color});
    vertices.push_back({{place.x, place.Bottom()}, {uv.x, uv.Bottom()}, color});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddFan(const std::vector<MeshVertex>& points) {
    if (points.size() < 3)
        return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // Each triangle joins the first point to two neighbours: five points give three triangles.
    for (int corner = 1; corner + 1 < static_cast<int>(points.size()); ++corner)
        indices.insert(indices.end(), {first, first + corner, first + corner + 1});
}

}  // namespace Reelplot::Engine
