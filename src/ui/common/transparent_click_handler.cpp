/*
 * Decides where an image accepts the pointer, by its drawn area and its alpha, and passes a click
 * on to the listeners. `ApplyThreshold` hands the image a value worked out from the two public
 * settings, so a setting written directly reaches the image at the next Awake, Start, OnEnable or
 * press. Raycasts come in as screen points through `IsRaycastLocationValid`, which leaves the
 * alpha test to the image. `IsTransparentAtPosition` takes a local point instead and reads the
 * texel itself through `GetPixelColor`.
 */
#include "ui/common/transparent_click_handler.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_rounding.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

namespace {

constexpr float Epsilon = 0.00001f;
const Color TransparentBlack{0, 0, 0, 0};

// Half-open on both axes: with `xMin` 0 and `width` 100, x = 0 is inside and x = 100 is outside.
// An area without width or height therefore contains no point.
bool Contains(const RectTransform::Area& area, Vector2 point) {
    return area.xMin <= point.x && point.x < area.xMin + area.width && area.yMin <= point.y &&
           point.y < area.yMin + area.height;
}

}  // namespace

void TransparentClickHandler::Awake() {
    FindImage();
    ApplyThreshold();
}

void TransparentClickHandler::Start() {
    FindImage();
    ApplyThreshold();
}

void TransparentClickHandler::OnEnable() {
    ApplyThreshold();
}

// A missing image switches the check off, and a later successful lookup does not switch it on
// again; `SetTransparencyCheckEnabled(true)` does.
void TransparentClickHandler::FindImage() {
    image = GetComponent<Image>();
    rectTransform = &Transform();
    if (!image) {
        LogWarning("【叠加选项】TransparentClickHandler: {} 没有Image组件，透明区域检查将不可用", Object().Name());
        enableTransparencyCheck = false;
    }
}

// The threshold field is public and may hold a value outside 0..1, hence the clamp here as well as
// in the setter.
void TransparentClickHandler::ApplyThreshold() const {
    if (Image* target = image.Get())
        target->SetAlphaHitTestMinimumThreshold(enableTransparencyCheck ? std::clamp(transparencyThreshold, 0.0f, 1.0f)
                                                                        : 0.0f);
}

void TransparentClickHandler::SetTransparencyThreshold(float threshold) {
    transparencyThreshold = std::clamp(threshold, 0.0f, 1.0f);
    ApplyThreshold();
}

void TransparentClickHandler::SetTransparencyCheckEnabled(bool enabled) {
    enableTransparencyCheck = enabled;
    ApplyThreshold();
}

// Shrinks the side that is too long and centres the result. A 200 x 100 area with a square sprite
// has aspect 2 against 1, so the width becomes 100 and `xMin` moves right by 50; a 100 x 200 area
// keeps its width and `yMin` moves up by 50.
RectTransform::Area TransparentClickHandler::PreservedAspectArea(RectTransform::Area area, Vector2 spriteSize) {
    const float spriteAspect = std::max(spriteSize.x, Epsilon) / std::max(spriteSize.y, Epsilon);
    // The lower bound keeps the divisions below from dividing by zero when the rectangle has
    // collapsed.
    area.width = std::max(area.width, Epsilon);
    area.height = std::max(area.height, Epsilon);
    if (area.width / area.height > spriteAspect) {
        const float drawnWidth = area.height * spriteAspect;
        area.xMin += (area.width - drawnWidth) / 2;
        area.width = drawnWidth;
    } else {
        const float drawnHeight = area.width / spriteAspect;
        area.yMin += (area.height - drawnHeight) / 2;
        area.height = drawnHeight;
    }
    return area;
}

RectTransform::Area TransparentClickHandler::DrawnArea() const {
    const RectTransform::Area area = Transform().Rect();
    const Image* target = image.Get();
    if (!target || !target->PreserveAspect() || !target->GetSprite())
        return area;
    return PreservedAspectArea(area, target->GetSprite().Size());
}

/// With the check off, no tap lands: callers switch it off to make an overlay unclickable.
bool TransparentClickHandler::IsRaycastLocationValid(Vector2 screen) const {
    const Image* target = image.Get();
    if (!target || !target->RaycastTarget() || !enableTransparencyCheck || !target->GetSprite())
        return false;
    // The empty margins beside a picture that keeps its aspect are turned down here, before the
    // image is asked.
    if (!Contains(DrawnArea(), Transform().FromScreen(screen)))
        return false;
    // The image holds the threshold that `ApplyThreshold` gave it, so the alpha decision is its
    // own.
    return target->IsRaycastLocationValid(screen);
}

// False means "not transparent", and is also the answer when the check is off, there is no sprite,
// or reading the pixel throws.
bool TransparentClickHandler::IsTransparentAtPosition(float x, float y) {
    const Image* target = image.Get();
    if (!enableTransparencyCheck || !target || !target->GetSprite())
        return false;
    try {
        const Vector2 point{x, y};
        if (!Contains(Transform().Rect(), point))
            return true;
        // The comparison is strict: alpha equal to the threshold counts as opaque. A point in the
        // margin around the drawn picture gets alpha 0 from `GetPixelColor`, so it is transparent
        // for a threshold above 0.
        return GetPixelColor(point).a < transparencyThreshold;
    } catch (const std::exception& error) {
        LogError("【叠加选项】透明度检查过程中发生异常: {}\n", error.what());
        return false;
    }
}

// The clamp matters at the far edge: start 0, fraction 1 and size 64 give 64, which becomes 63 in
// a texture of 64. The inner `max` keeps the upper bound from falling below the lower one when the
// size is 0.
int TransparentClickHandler::TexelIndex(float start, float fraction, float size, int textureSize) {
    const int index = RoundToInt(start + fraction * size);
    return std::clamp(index, 0, std::max(textureSize - 1, 0));
}

Color TransparentClickHandler::GetPixelColor(Vector2 local) const {
    const Image* target = image.Get();
    if (!target || !target->GetSprite()) {
        LogWarning("【叠加选项】无法获取像素颜色：sprite为null");
        return TransparentBlack;
    }
    const RectTransform::Area area = DrawnArea();
    if (!Contains(area, local))
        return TransparentBlack;
    const Sprite& sprite = target->GetSprite();
    const Texture& texture = sprite.texture;
    if (!texture) {
        LogWarning("【叠加选项】无法获取像素颜色：texture为null");
        return TransparentBlack;
    }
    const float u = std::clamp((local.x - area.xMin) / std::max(area.width, Epsilon), 0.0f, 1.0f);
    const float v = std::clamp((local.y - area.yMin) / std::max(area.height, Epsilon), 0.0f, 1.0f);
    Rect region = sprite.region;
    // A sprite region without a size stands for the whole texture.
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    // Rows count up from the texture's bottom, as the local space does; the texture itself is read from its top.
    const float regionBottom = static_cast<float>(texture.Height()) - (region.y + region.height);
    const int column = TexelIndex(region.x, u, region.width, texture.Width());
    const int rowFromBottom = TexelIndex(regionBottom, v, region.height, texture.Height());
    // Turns the row over again for the read. With a texture height of 100 and a region at y 10 of
    // height 30, `regionBottom` is 60; v = 0 gives row 60 from the bottom, read as row 39 from the
    // top, the region's lowest.
    return texture.ReadPixel(column, texture.Height() - 1 - rowFromBottom);
}

// Does no transparency test of its own, so a direct call raises the click wherever the pointer is.
// The button's listeners run before `OnTransparentClick`.
void TransparentClickHandler::TriggerClickEvent() {
    if (Button* button = GetComponent<Button>())
        button->onClick.Raise();
    if (OnTransparentClick)
        OnTransparentClick();
    else
        LogWarning("【叠加选项】OnTransparentClick事件为空");
}

void TransparentClickHandler::OnPointerClick(PointerEventData& /*event*/) {
    TriggerClickEvent();
}

void TransparentClickHandler::OnPointerDown(PointerEventData& /*event*/) {
    ApplyThreshold();
}

void TransparentClickHandler::OnPointerUp(PointerEventData& /*event*/) {}

}  // namespace Reelplot
