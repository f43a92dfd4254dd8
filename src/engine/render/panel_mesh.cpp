#include "engine/render/panel_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Reelplot::Engine {
namespace {

/// Half the width of the band over which an edge fades out, in pixels.
constexpr float feather = 0.5f;
/// How far a corner's straight step may cut inside its arc, in pixels: the smoothing over a pixel hides it.
constexpr float chordDepth = 0.2f;

struct Outline {
    float width, height, radius;
    int cornerSteps;

    /// The outline moved `inset` pixels inward (outward when negative), as points of the quad; every inset gives
    /// the same number of points, so that neighbouring outlines stitch into rings.
    std::vector<Vector2> At(float inset) const {
        const float cornerRadius = std::max(radius - inset, 0.0f);
        const std::array<Vector2, 4> centers = CornerCentres(inset);
        std::vector<Vector2> points;
        points.reserve(std::size_t(4) * (cornerSteps + 1));
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= cornerSteps; ++step) {
                const float angle = std::numbers::pi_v<float> / 2 * (corner + float(step) / cornerSteps);
                const Vector2 point = centers[corner] + Vector2{std::cos(angle), std::sin(angle)} * cornerRadius;
                points.push_back({point.x / width, point.y / height});
            }
        }
        return points;
    }

    /// The centres of the corners' arcs for the outline moved `inset` pixels inward, in pixels, in the order `At`
    /// goes round: bottom right, bottom left, top left, top right.
    std::array<Vector2, 4> CornerCentres(float inset) const {
        const float cornerRadius = std::max(radius - inset, 0.0f);
        const float left = inset + cornerRadius, right = width - inset - cornerRadius;
        const float top = inset + cornerRadius, bottom = height - inset - cornerRadius;
        return {{{right, bottom}, {left, bottom}, {left, top}, {right, top}}};
    }
};

/// Fills the outline `points` (from `Outline::At`, `steps` per corner) around the centres of its corners. A fan from
/// the middle would make each corner's steps into slivers reaching across the whole panel, and the software
/// rasterizer shades every block of pixels such a sliver touches; here the slivers stay within their corner, and the
/// rest is five rectangles.
void AddFill(Mesh& mesh, const std::vector<Vector2>& points, const std::array<Vector2, 4>& centres, int steps,
             const Color& color, float width, float height) {
    const int perCorner = steps + 1;
    std::array<Vector2, 4> middle;
    for (int corner = 0; corner < 4; ++corner)
        middle[corner] = {centres[corner].x / width, centres[corner].y / height};
    const auto first = [&](int corner) { return points[std::size_t(corner) * perCorner]; };
    const auto last = [&](int corner) { return points[std::size_t(corner) * perCorner + steps]; };
    const auto quad = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        mesh.AddFan({{a, {}, color}, {b, {}, color}, {c, {}, color}, {d, {}, color}});
    };
    for (int corner = 0; corner < 4; ++corner) {
        std::vector<MeshVertex> fan{{middle[corner], {}, color}};
        for (int step = 0; step <= steps; ++step)
            fan.push_back({points[std::size_t(corner) * perCorner + step], {}, color});
        mesh.AddFan(fan);
    }
    quad(middle[2], middle[3], middle[0], middle[1]);
    // Between each corner and the next one round, the band along that side.
    for (int corner = 0; corner < 4; ++corner) {
        const int next = (corner + 1) % 4;
        quad(middle[corner], last(corner), first(next), middle[next]);
    }
}

void AddRing(Mesh& mesh, const std::vector<Vector2>& inner, const Color& innerColor, const std::vector<Vector2>& outer,
             const Color& outerColor) {
    const int first = static_cast<int>(mesh.vertices.size());
    const int count = static_cast<int>(inner.size());
    for (int point = 0; point < count; ++point) {
        mesh.vertices.push_back({inner[point], {}, innerColor});
        mesh.vertices.push_back({outer[point], {}, outerColor});
    }
    for (int point = 0; point < count; ++point) {
        const int here = first + point * 2, next = first + (point + 1) % count * 2;
        mesh.indices.insert(mesh.indices.end(), {here, next, next + 1, here, next + 1, here + 1});
    }
}

/// How many straight steps make a corner of this radius: enough to keep each within `chordDepth` of the arc, and no
/// more than one for every three pixels of radius, nor than 16. Every step is two or more slivers of triangles.
int CornerSteps(float radius) {
    const int most = static_cast<int>(std::clamp(std::ceil(radius / 3), 2.0f, 16.0f));
    if (radius <= chordDepth)
        return 2;
    const float stepAngle = 2 * std::acos(1 - chordDepth / radius);
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2 / stepAngle)), 2, most);
}

}  // namespace

void AddPanelMesh(Mesh& mesh, float width, float height, const PanelStyle& style) {
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return;
    const float radius = style.radius > 0 ? std::min(style.radius, std::min(width, height) / 2) : 0;
    const Outline outline{width, height, radius, CornerSteps(radius)};

    const bool bordered = style.borderWidth > 0;
    const Color edge = bordered ? style.border : style.fill;
    const Color faded{edge.r, edge.g, edge.b, 0};
    const float borderInside = std::max(style.borderWidth - feather, feather);
    const float fillEdge = bordered ? std::max(style.borderWidth + feather, borderInside) : feather;

    const std::vector<Vector2> inner = outline.At(fillEdge);
    AddFill(mesh, inner, outline.CornerCentres(fillEdge), outline.cornerSteps, style.fill, width, height);

    const std::vector<Vector2> outerEdge = outline.At(feather);
    if (bordered) {
        const std::vector<Vector2> borderStart = outline.At(borderInside);
        AddRing(mesh, inner, style.fill, borderStart, style.border);
        AddRing(mesh, borderStart, style.border, outerEdge, style.border);
    }
    AddRing(mesh, outerEdge, edge, outline.At(-feather), faded);
}

}  // namespace Reelplot::Engine
