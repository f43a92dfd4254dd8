/*
 * Draws an image as a whole sprite, a 9-slice or a partial fill, and answers taps, masks and
 * layout from the same state. Setters store a value and mark the graphic dirty, and those that can
 * alter the preferred size also ask for a layout rebuild. Drawing, the mask shape and the alpha
 * hit test all start from `DrawnArea`, so they agree on where the sprite lies.
 */
#include "engine/ui/image.h"

#include "engine/render/preserve_aspect.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_state.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

Rect ToRect(const RectTransform::Area& area) {
    return {area.xMin, area.yMin, area.width, area.height};
}

RectTransform::Area ToArea(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Equal ends give 0 instead of a division by zero.
float InverseLerp(float from, float to, float value) {
    return to != from ? std::clamp((value - from) / (to - from), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void Image::SetSprite(Sprite value) {
    // Compared before the move below empties `value`. Layout depends on size and borders alone, so
    // swapping in a sprite that matches in both redraws without a rebuild.
    const bool sizeChanges = value.Size() != sprite.Size() || !(value.borders == sprite.borders);
    sprite = std::move(value);
    SetDirty();
    if (sizeChanges)
        LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Image::SetType(Type value) {
    // The type decides whether the preferred size is the sprite's or just its borders, hence the
    // rebuild.
    if (type != value)
        type = value, SetDirty(), LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Image::SetPreserveAspect(bool value) {
    if (preserveAspect != value)
        preserveAspect = value, SetDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fill.method != method)
        fill.method = method, SetDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (fill.origin != origin)
        fill.origin = origin, SetDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image changes nothing and draws no
    // new frame.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (fill.amount != amount)
        fill.amount = amount, SetDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (fill.clockwise != clockwise)
        fill.clockwise = clockwise, SetDirty();
}

RectTransform::Area Image::DrawnArea() const {
    const RectTransform::Area area = Transform().Rect();
    // A sliced image stretches its middle by design, so it ignores the aspect setting; without a
    // sprite there is no ratio to keep.
    if (!preserveAspect || !sprite || type == Type::Sliced)
        return area;
    return ToArea(Engine::PreserveAspect(ToRect(area), sprite.Size()));
}

void Image::Draw(UiDrawContext& context) const {
    const Color tint = TintedColor(context);
    if (tint.a <= 0)
        return;
    const Quad quad = context.QuadOf(Transform(), DrawnArea());
    switch (type) {
    case Type::Simple:
        if (sprite)
            context.renderer.DrawSprite(quad, sprite, tint);
        else
            context.renderer.DrawQuad(quad, tint);
        break;
    case Type::Sliced:
        if (sprite)
            context.renderer.DrawSliced(quad, sprite, tint, context.PixelsPerUnit(Transform()));
        else
            context.renderer.DrawQuad(quad, tint);
        break;
    case Type::Filled:
        if (fill.amount > 0)
            context.renderer.DrawFilled(quad, sprite, fill, tint);
        break;
    }
}

void Image::FillMaskShape(const UiDrawContext& context, MaskShape& shape) const {
    shape.quad = context.QuadOf(Transform(), DrawnArea());
    shape.sprite = sprite;
    shape.sliced = type == Type::Sliced;
    shape.borderScale = context.PixelsPerUnit(Transform());
    // For the other types `shape.fill` stays as the caller had it.
    if (type == Type::Filled)
        shape.fill = fill;
}

Vector2 Image::SpritePlace(Vector2 local, const RectTransform::Area& area) const {
    Vector2 inside{local.x - area.xMin, local.y - area.yMin};
    const Vector2 spriteSize = sprite.Size();
    if (type == Type::Sliced && !sprite.borders.IsEmpty() && spriteSize.x > 0 && spriteSize.y > 0) {
        // Corners keep their size and the middle stretches, so map each axis piece by piece into texels. Y is up
        // here, so the bottom border comes first.
        const float lowBorder[2]{sprite.borders.left, sprite.borders.bottom};
        const float highBorder[2]{sprite.borders.right, sprite.borders.top};
        const float size[2]{area.width, area.height};
        const float texels[2]{spriteSize.x, spriteSize.y};
        float place[2]{inside.x, inside.y};
        // For a 64-texel sprite with borders of 10 drawn 200 wide, 5 falls on texel 5, and 100 is
        // halfway between 10 and 190, so it falls on 10 + 0.5 * 44 = 32.
        for (int axis = 0; axis < 2; ++axis) {
            float low = lowBorder[axis], high = highBorder[axis];
            // Borders too big for the rectangle shrink together: 30 + 30 in a width of 40 become
            // 20 and 20. The place is then scaled back to the full border, so 10 falls on texel
            // 15.
            if (low + high > size[axis] && low + high > 0) {
                const float shrink = size[axis] / (low + high);
                low *= shrink, high *= shrink;
            }
            const float value = place[axis];
            if (value <= low)
                place[axis] = value / std::max(low, 1e-6f) * lowBorder[axis];
            else if (size[axis] - value <= high)
                place[axis] = texels[axis] - (size[axis] - value) / std::max(high, 1e-6f) * highBorder[axis];
            else
                place[axis] = lowBorder[axis] + InverseLerp(low, size[axis] - high, value) *
                                                    (texels[axis] - lowBorder[axis] - highBorder[axis]);
        }
        // The second axis is flipped because local points run upwards and the result counts from
        // the sprite's top.
        return {place[0] / texels[0], 1 - place[1] / texels[1]};
    }
    return {area.width > 0 ? inside.x / area.width : 0, area.height > 0 ? 1 - inside.y / area.height : 0};
}

bool Image::IsRaycastLocationValid(Vector2 screen) const {
    if (alphaThreshold <= 0 || !sprite)
        return true;
    // Alpha never exceeds 1, so no point could pass.
    if (alphaThreshold > 1)
        return false;
    const RectTransform::Area area = DrawnArea();
    const Vector2 local = Transform().FromScreen(screen);
    // With the aspect preserved the sprite may leave part of the rectangle bare, and a point there
    // must miss. Points of child graphics are tested here as well and can lie outside.
    if (local.x < area.xMin || local.y < area.yMin || local.x > area.xMin + area.width ||
        local.y > area.yMin + area.height)
        return false;
    return sprite.AlphaAt(SpritePlace(local, area)) >= alphaThreshold;
}

float Image::MinWidth() const {
    return 0;
}

float Image::MinHeight() const {
    return 0;
}

float Image::PreferredWidth() const {
    if (!sprite)
        return 0;
    // The middle of a sliced image can shrink to nothing, so it asks for just enough room for its
    // borders.
    if (type == Type::Sliced)
        return sprite.borders.left + sprite.borders.right;
    return sprite.Size().x;
}

float Image::PreferredHeight() const {
    if (!sprite)
        return 0;
    if (type == Type::Sliced)
        return sprite.borders.top + sprite.borders.bottom;
    return sprite.Size().y;
}

}  // namespace Reelplot::Engine
