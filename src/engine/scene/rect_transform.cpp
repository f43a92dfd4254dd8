/*
 * Works out rectangles and screen positions from anchors, pivot, offset, rotation and scale, and
 * records which transforms changed. The setters compare first, then report a move or a resize,
 * which raises one shared version and lists the transform for the layouts. LocalToScreen caches
 * its map against that version, so a change to one transform makes all cached maps stale. Rect and
 * LocalPosition are not cached and climb the parents up to the screen on each call. TakeChanges
 * hands over the lists and opens a new round.
 */
#include "engine/scene/rect_transform.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Reelplot::Engine {
namespace {

struct TransformState {
    // Starts above the 0 of `cachedVersion`, so a new transform computes its map on first use.
    std::uint64_t version = 1;
    ScreenSize screen{Launch().screenWidth, Launch().screenHeight};
    /// What changed since the layouts last took it; the round counts from 1 so that a new transform is unlisted.
    RectTransform::Changes changes;
    std::uint64_t round = 1;
};

TransformState& State() {
    return RunState<TransformState>();
}

}  // namespace

// Applies this map first and `outer` second. Doubling and then moving by 10 takes x = 3 to 16; the
// other order would give 26.
Affine2D Affine2D::Then(const Affine2D& outer) const {
    return {outer.a * a + outer.c * b,
            outer.b * a + outer.d * b,
            outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,
            outer.a * tx + outer.c * ty + outer.tx,
            outer.b * tx + outer.d * ty + outer.ty};
}

Affine2D Affine2D::Inverse() const {
    const float determinant = a * d - b * c;
    // A scale of 0 on either axis makes the determinant 0, and dividing by it would fill the map
    // with infinities.
    if (std::abs(determinant) < 1e-12f)
        return {};
    const float ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    // The offset is undone in the inverted axes. For a scale of 2 and a move of 10 the inverse has
    // scale 0.5 and move -5, which takes 16 back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

std::uint64_t RectTransform::Version() {
    return State().version;
}

void RectTransform::MarkChanged() {
    TransformState& state = State();
    ++state.version;
    state.changes.everything = true;
}

void RectTransform::Moved() {
    ++State().version;
    List(false);
}

void RectTransform::Resized() {
    ++State().version;
    List(true);
}

void RectTransform::MarkStructureChanged() {
    Resized();
}

// Leaves the version alone: no geometry has changed, so the cached maps stay valid.
void RectTransform::MarkForLayout() {
    List(true);
}

// A resize covers a move: once listed as resized, a transform is not added for a move in the same
// round. The other way round it is added again, so it can stand in both lists.
void RectTransform::List(bool resized) {
    TransformState& state = State();
    if (listedResizedIn == state.round || (!resized && listedMovedIn == state.round))
        return;
    (resized ? listedResizedIn : listedMovedIn) = state.round;
    (resized ? state.changes.resized : state.changes.moved).emplace_back(*this);
}

RectTransform::Changes RectTransform::TakeChanges() {
    TransformState& state = State();
    // Makes the round numbers stored in the transforms stale all at once, so each can be listed
    // again without being visited.
    ++state.round;
    return std::exchange(state.changes, {});
}

ScreenSize Screen() {
    return State().screen;
}

void SetScreenSize(int width, int height) {
    ScreenSize& screen = State().screen;
    if (screen.width == width && screen.height == height)
        return;
    screen = {width, height};
    RectTransform::MarkChanged();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (anchorMin != value)
        anchorMin = value, Resized();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (anchorMax != value)
        anchorMax = value, Resized();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

// The size does not depend on the pivot, only the rectangle's offset from it, so this counts as a
// move.
void RectTransform::SetPivot(Vector2 value) {
    if (pivot != value)
        pivot = value, Moved();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (anchoredPosition != value)
        anchoredPosition = value, Moved();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (sizeDelta != value)
        sizeDelta = value, Resized();
}

void RectTransform::SetRotation(float degrees) {
    if (rotation != degrees)
        rotation = degrees, Moved();
}

void RectTransform::SetLocalScale(Vector2 value) {
    if (localScale != value)
        localScale = value, Moved();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({0, 0});
    SetSizeDelta({0, 0});
}

namespace {

/// The parent's rectangle, in the parent's own space; the screen for a root object.
RectTransform::Area ParentArea(const GameObject& object) {
    // A parent's area has its pivot at the origin, so `xMin` is often negative; the screen's area
    // starts at 0, 0.
    if (const GameObject* parent = object.Parent())
        return parent->Transform().Rect();
    const ScreenSize screen = Screen();
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace

// The inverse of the size formula in Rect. With a parent 400 wide and anchors at 0.25 and 0.75 the
// span is 200, so a size of 260 stores a delta of 60. Axis 0 is x, and any other value is y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Area parentArea = ParentArea(Object());
    Vector2 delta = sizeDelta;
    if (axis == 0)
        delta.x = size - parentArea.width * (anchorMax.x - anchorMin.x);
    else
        delta.y = size - parentArea.height * (anchorMax.y - anchorMin.y);
    SetSizeDelta(delta);
}

// With both anchors at one point the span is 0 and the size is `sizeDelta` itself. A width of 100
// with the pivot at 0.5 gives an `xMin` of -50.
RectTransform::Area RectTransform::Rect() const {
    const Area parentArea = ParentArea(Object());
    const float width = parentArea.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parentArea.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

// The offset counts from a point between the anchors, as far along as the pivot says. For a root
// on a screen 1280 wide, with anchors at 0 and 1 and the pivot at 0.5, that point is 640, and an
// offset of 10 gives 650.
Vector2 RectTransform::LocalPosition() const {
    const Area parentArea = ParentArea(Object());
    const Vector2 anchorLow{parentArea.xMin + anchorMin.x * parentArea.width,
                            parentArea.yMin + anchorMin.y * parentArea.height};
    const Vector2 anchorHigh{parentArea.xMin + anchorMax.x * parentArea.width,
                             parentArea.yMin + anchorMax.y * parentArea.height};
    const Vector2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x,
                            anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y};
    return reference + anchoredPosition;
}

// The reference points into the cache, so its contents change when the map is next recomputed;
// copy it to keep it across changes.
const Affine2D& RectTransform::LocalToScreen() const {
    const std::uint64_t version = Version();
    if (cachedVersion == version)
        return cachedToScreen;
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const Vector2 position = LocalPosition();
    // Scales first, then rotates, then moves the pivot to its place in the parent.
    const Affine2D local{cosine * localScale.x, sine * localScale.x, -sine * localScale.y,
                         cosine * localScale.y, position.x,          position.y};
    const GameObject* parent = Object().Parent();
    // The call on the parent fills the caches up the chain, so siblings asked next at the same
    // version reuse them.
    cachedToScreen = parent ? local.Then(parent->Transform().LocalToScreen()) : local;
    cachedVersion = version;
    return cachedToScreen;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const Area area = Rect();
    const Affine2D& toScreen = LocalToScreen();
    return {toScreen.Apply({area.xMin, area.yMin}), toScreen.Apply({area.xMin, area.yMin + area.height}),
            toScreen.Apply({area.xMin + area.width, area.yMin + area.height}),
            toScreen.Apply({area.xMin + area.width, area.yMin})};
}

Vector2 RectTransform::ScreenCenter() const {
    return ToScreen(Rect().Center());
}

// Shifting the offset moves LocalPosition by the same amount, so adding the difference is enough:
// from 650 to a target of 700 adds 50. For a root, the parent's space is the screen itself.
void RectTransform::SetScreenPosition(Vector2 screen) {
    const GameObject* parent = Object().Parent();
    const Vector2 inParent = parent ? parent->Transform().FromScreen(screen) : screen;
    SetAnchoredPosition(anchoredPosition + (inParent - LocalPosition()));
}

// Compares in the object's own space, where the rectangle is upright even if it is rotated on the
// screen. The edges count as inside, so a point on a border shared by two rectangles falls in
// both.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 local = FromScreen(screen);
    const Area area = Rect();
    return local.x >= area.xMin && local.x <= area.xMin + area.width && local.y >= area.yMin &&
           local.y <= area.yMin + area.height;
}

}  // namespace Reelplot::Engine
