#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Reelplot::Engine {

/// A 2-D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    Affine2D Then(const Affine2D& outer) const;
    /// The inverse; a map that squashes the plane flat has none, and gives the identity.
    Affine2D Inverse() const;
};

/// The place of an object: a rectangle set by anchors in its parent's rectangle, a pivot, a position, a size
/// added to the anchored span, a rotation in degrees and a scale. Y points up. Every object has one.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    /// Degrees, counter-clockwise.
    float Rotation() const { return rotation; }
    Vector2 LocalScale() const { return localScale; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetRotation(float degrees);
    void SetLocalScale(Vector2 value);
    /// Stretches over the whole parent with no margin.
    void Stretch();
    /// Sets the size along the anchored span, as a layout does: for x, `sizeDelta.x` becomes what gives `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in its own space, with the pivot at the origin.
    struct Area {
        float xMin = 0, yMin = 0, width = 0, height = 0;
        Vector2 Size() const { return {width, height}; }
        Vector2 Center() const { return {xMin + width / 2, yMin + height / 2}; }
    };
    Area Rect() const;
    /// Where the pivot sits in the parent's space.
    Vector2 LocalPosition() const;

    /// From this object's space to screen pixels (Y up, origin at the bottom left), and back.
    const Affine2D& LocalToScreen() const;
    Vector2 ToScreen(Vector2 local) const { return LocalToScreen().Apply(local); }
    Vector2 FromScreen(Vector2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
    /// Bottom left, top left, top right, bottom right, in screen pixels.
    std::array<Vector2, 4> ScreenCorners() const;
    /// The centre of the rectangle on the screen.
    Vector2 ScreenCenter() const;
    /// Places the pivot at a screen point, keeping everything else.
    void SetScreenPosition(Vector2 screen);
    /// Whether a screen point falls inside the rectangle, through every rotation and scale above it.
    bool ContainsScreenPoint(Vector2 screen) const;

    /// Bumped on every change of any transform or of the screen, so that caches know when to recompute.
    static std::uint64_t Version();
    /// A change that no single object accounts for, such as the screen's size: every layout runs again.
    static void MarkChanged();
    /// A change of this object's children, activity, components or content that the layouts must hear of: its own
    /// layouts, those below it and those above it that place it run again.
    void MarkStructureChanged();
    /// Asks for the layouts of that change without anything having moved yet, as a new text does.
    void MarkForLayout();

    /// The transforms changed since the last call, each listed once, and whether a change touched everything.
    struct Changes {
        /// Moved, rotated or scaled, at the same size.
        std::vector<Handle<RectTransform>> moved;
        /// Resized, or changed in structure.
        std::vector<Handle<RectTransform>> resized;
        bool everything = false;
    };
    static Changes TakeChanges();

private:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    float rotation = 0;
    Vector2 localScale{1, 1};

    void Moved();
    void Resized();
    void List(bool resized);

    mutable Affine2D cachedToScreen;
    mutable std::uint64_t cachedVersion = 0;
    /// The round of `TakeChanges` in which this transform was last listed, and how.
    std::uint64_t listedMovedIn = 0;
    std::uint64_t listedResizedIn = 0;
};

/// The screen the scene is laid out on, in pixels.
struct ScreenSize {
    int width = 1280;
    int height = 720;
};
ScreenSize Screen();
void SetScreenSize(int width, int height);

}  // namespace Reelplot::Engine
