/*
 * Turns a fill amount into triangles over a quad measured 0..1 each way, with Y down. The entry
 * point clamps the amount, swaps an unsuitable origin for the usual one, then emits one rectangle
 * for a straight fill or goes on to the radial path. That path picks a pivot and a start angle,
 * walks the square's border from the start ray to the end ray, and hands the pivot and border
 * points to the mesh as a fan. Texture coordinates follow from positions, so a fill reveals the
 * image without stretching it.
 */
#include "engine/render/filled_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Reelplot::Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float epsilon = 1e-5f;

bool Suits(FillMethod method, FillOrigin origin) {
    using enum FillOrigin;
    switch (method) {
    case FillMethod::Horizontal: return origin == Left || origin == Right;
    case FillMethod::Vertical: return origin == Top || origin == Bottom;
    case FillMethod::Radial90:
        return origin == TopLeft || origin == TopRight || origin == BottomLeft || origin == BottomRight;
    case FillMethod::Radial180:
    case FillMethod::Radial360: return origin == Left || origin == Right || origin == Top || origin == Bottom;
    }
    return false;
}

// The default covers Vertical, Radial180 and Radial360, which all start at the bottom.
FillOrigin UsualOrigin(FillMethod method) {
    switch (method) {
    case FillMethod::Horizontal: return FillOrigin::Left;
    case FillMethod::Radial90: return FillOrigin::BottomLeft;
    default: return FillOrigin::Bottom;
    }
}

/// Where a point of the quad samples the texture.
MeshVertex Point(Vector2 place, const Rect& uv) {
    return {place, {uv.x + place.x * uv.width, uv.y + place.y * uv.height}, {}};
}

/// The angle (Y down, so growing clockwise on screen) from the centre toward the middle of the quad, and the centre.
struct Pivot {
    Vector2 center;
    // In radians; for Radial360 it holds the start angle instead.
    float inward;
};

Pivot PivotOf(FillMethod method, FillOrigin origin) {
    using enum FillOrigin;
    if (method == FillMethod::Radial360) {
        // Here the angle is where the fill starts: toward the origin's edge.
        switch (origin) {
        case Right: return {{0.5f, 0.5f}, 0};
        case Bottom: return {{0.5f, 0.5f}, pi / 2};
        case Left: return {{0.5f, 0.5f}, pi};
        default: return {{0.5f, 0.5f}, pi * 3 / 2};
        }
    }
    switch (origin) {
    case Left: return {{0, 0.5f}, 0};
    case Top: return {{0.5f, 0}, pi / 2};
    case Right: return {{1, 0.5f}, pi};
    case Bottom: return {{0.5f, 1}, pi * 3 / 2};
    case TopLeft: return {{0, 0}, pi / 4};
    case TopRight: return {{1, 0}, pi * 3 / 4};
    case BottomRight: return {{1, 1}, pi * 5 / 4};
    case BottomLeft: return {{0, 1}, pi * 7 / 4};
    }
    return {{0.5f, 0.5f}, 0};
}

/// Where a ray from a point inside or on the unit square leaves it.
Vector2 Exit(Vector2 from, float angle) {
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    // Longer than any path through the unit square (at most about 1.41), so the first wall found
    // replaces it.
    float distance = 2;
    for (const auto& [start, step] : {std::pair{from.x, direction.x}, std::pair{from.y, direction.y}}) {
        // A ray almost parallel to this axis meets neither of its walls, and dividing by the tiny
        // step would blow up.
        if (std::abs(step) < epsilon)
            continue;
        const float reach = ((step > 0 ? 1.0f : 0.0f) - start) / step;
        // A reach near zero belongs to a wall the point already lies on, as pivots on an edge or
        // corner do; counting it would end the ray where it starts.
        if (reach > epsilon)
            distance = std::min(distance, reach);
    }
    const Vector2 exit = from + direction * distance;
    return {std::clamp(exit.x, 0.0f, 1.0f), std::clamp(exit.y, 0.0f, 1.0f)};
}

// Example: Radial90 from BottomLeft, clockwise, amount 0.5. The pivot is (0, 1), the start angle
// 7π/4 - π/4 = 3π/2 (straight up) and the sweep π/4, so the outline runs from (0, 0) to (1, 0) and
// the fan is the upper-left half of the quad.
void AddRadial(Mesh& mesh, const Rect& uv, const FillSettings& settings) {
    const float span = settings.method == FillMethod::Radial90    ? pi / 2
                       : settings.method == FillMethod::Radial180 ? pi
                                                                  : 2 * pi;
    const Pivot pivot = PivotOf(settings.method, settings.origin);
    const float direction = settings.clockwise ? 1.0f : -1.0f;
    // A 360° fill starts toward its origin; the others start along one edge of the region they sweep.
    const float start = settings.method == FillMethod::Radial360 ? pivot.inward : pivot.inward - direction * span / 2;
    const float sweep = span * settings.amount;

    std::vector<std::pair<float, Vector2>> outline{{0, Exit(pivot.center, start)}};
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 offset = corner - pivot.center;
        // The pivot's own corner has no direction from the pivot and is already the fan's first
        // point.
        if (std::abs(offset.x) < epsilon && std::abs(offset.y) < epsilon)
            continue;
        float turned = direction * (std::atan2(offset.y, offset.x) - start);
        // Wraps the turn into one positive circle: the inner remainder may be negative, so -7π/4
        // becomes π/4.
        turned = std::fmod(std::fmod(turned, 2 * pi) + 2 * pi, 2 * pi);
        // Corners beyond the sweep stay hidden, and those level with either end ray would repeat a
        // point that Exit gives.
        if (turned > epsilon && turned < sweep - epsilon)
            outline.emplace_back(turned, corner);
    }
    // The start point stays first; corners are ordered by how far the fill turns to reach them,
    // which serves both directions.
    std::sort(outline.begin() + 1, outline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    outline.emplace_back(sweep, Exit(pivot.center, start + direction * sweep));

    std::vector<MeshVertex> fan{Point(pivot.center, uv)};
    for (const auto& [turned, place] : outline)
        fan.push_back(Point(place, uv));
    mesh.AddFan(fan);
}

}  // namespace

void AddFilledMesh(Mesh& mesh, const Rect& uv, const FillSettings& requested) {
    FillSettings settings = requested;
    settings.amount = std::clamp(settings.amount, 0.0f, 1.0f);
    // Written as a negation so that a NaN amount, which passes through the clamp, also draws
    // nothing.
    if (!(settings.amount > 0))
        return;
    if (!Suits(settings.method, settings.origin))
        settings.origin = UsualOrigin(settings.method);

    const float amount = settings.amount;
    const auto part = [&](Rect place) {
        mesh.AddRect(place, {uv.x + place.x * uv.width, uv.y + place.y * uv.height, place.width * uv.width,
                             place.height * uv.height});
    };
    switch (settings.method) {
    case FillMethod::Horizontal:
        // From the right with amount 0.25 the rectangle starts at 0.75, so it shows the image's
        // last quarter in its own place.
        part(settings.origin == FillOrigin::Left ? Rect{0, 0, amount, 1} : Rect{1 - amount, 0, amount, 1});
        return;
    case FillMethod::Vertical:
        part(settings.origin == FillOrigin::Top ? Rect{0, 0, 1, amount} : Rect{0, 1 - amount, 1, amount});
        return;
    default: AddRadial(mesh, uv, settings);
    }
}

}  // namespace Reelplot::Engine
