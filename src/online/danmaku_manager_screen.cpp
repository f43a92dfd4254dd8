/*
 * Puts comments on the screen as text objects under the container, moves them and takes them away.
 * ShowDanmaku clones the template, has DressText fill and measure it, takes a place from StartOf
 * and records the result in `activeDanmakus`, the list that MoveDanmakus and RemoveDanmakuAt work
 * on. Recorded positions count from the container's lower left corner, while the objects are
 * anchored at its centre, so half the container's size is subtracted whenever a position is
 * written to an object.
 */
#include "engine/base/color.h"
#include "engine/platform/random.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "online/danmaku_manager.h"
#include "online/danmaku_names.h"

#include <cmath>

namespace Reelplot {

using namespace Engine;

namespace {

/// Units kept between a comment and the container's top or bottom edge.
constexpr float EdgeMargin = 10;

}  // namespace

Color DanmakuManager::GetColorFromEnum(DanmakuColor color) {
    switch (color) {
    case DanmakuColor::Red: return {1, 0, 0, 1};
    case DanmakuColor::Green: return {0, 1, 0, 1};
    case DanmakuColor::Blue: return {0, 0, 1, 1};
    case DanmakuColor::Yellow: return {1, 235.0f / 255, 4.0f / 255, 1};
    case DanmakuColor::Purple: return {0.5f, 0, 0.5f, 1};
    case DanmakuColor::Cyan: return {0, 1, 1, 1};
    case DanmakuColor::Pink: return {1, 0, 1, 1};
    case DanmakuColor::Orange: return {1, 0.5f, 0, 1};
    // White ends here, and so does a number that names no colour: the text "42" parses, but has no
    // case above.
    default: return {1, 1, 1, 1};
    }
}

Color DanmakuManager::GetColorFromString(const std::string& color) {
    return GetColorFromEnum(ParseDanmakuColor(color).value_or(DanmakuColor::White));
}

void DanmakuManager::ShowDanmaku(const DanmakuData& danmaku) {
    if (!CanShow())
        return;
    // New comments are appended, so index 0 is the oldest. With a limit of 3 and 3 on screen, the
    // oldest goes and the new one makes 3 again. The test for an empty list matters when the limit
    // is 0 or less: there is nothing to remove then.
    if (!activeDanmakus.empty() && static_cast<float>(activeDanmakus.size()) >= maxDanmakuCount)
        RemoveDanmakuAt(0);
    GameObject& object = Instantiate(danmakuTemplate, &danmakuContainer->Object());
    Vector2 size;
    if (!DressText(object, danmaku, size)) {
        // The clone has no entry in `activeDanmakus` yet, so MoveDanmakus and RemoveDanmakuAt
        // could not reach it; it has to be destroyed before leaving.
        DestroyImmediate(&object);
        return;
    }
    const std::optional<DanmakuType> kind = ParseDanmakuType(danmaku.type);
    const std::optional<Vector2> start = StartOf(kind, size);
    if (!start) {
        DestroyImmediate(&object);
        return;
    }
    const RectTransform::Area area = danmakuContainer->Rect();
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    // From corner to centre: in a container of 800 by 600, a start of (400, 560) becomes (0, 260).
    rect.SetAnchoredPosition({start->x - area.width / 2, start->y - area.height / 2});
    activeDanmakus.push_back({danmaku, &object, kind, *start, size.x});
}

// Fills the clone's text and measures it. Content and font size must be set before the measuring,
// because `size` decides both the starting place and when a moving comment is gone.
bool DanmakuManager::DressText(GameObject& object, const DanmakuData& danmaku, Vector2& size) const {
    Text* text = object.GetComponentInChildren<Text>(true);
    if (!text) {
        LogManager::LogError("【弹幕系统】弹幕预制体没有Text组件", LogTag::Network);
        return false;
    }
    // Other players' words are shown as written: no markup of theirs changes the look.
    text->SetRichText(false);
    text->SetText(danmaku.content);
    text->SetFontSize(std::trunc(fontSize));
    text->SetColor(GetColorFromString(danmaku.color));
    text->Object().SetActive(true);
    size.x = text->PreferredWidth();
    // The height is asked for at the width just found, so the width has to come first.
    size.y = text->PreferredHeightAt(size.x);
    return true;
}

std::optional<Vector2> DanmakuManager::StartOf(std::optional<DanmakuType> kind, Vector2 size) const {
    const RectTransform::Area area = danmakuContainer->Rect();
    // Range for the centre of a moving comment: with a container height of 600 and a text height
    // of 30 it runs from 40 to 560.
    const float scrollBottom = size.y + EdgeMargin;
    const float scrollTop = area.height - size.y - EdgeMargin;
    // The place is drawn also for a kind that is switched off, so that the comments after it land as they always have.
    const auto shownIf = [](bool on, Vector2 start) { return on ? std::optional(start) : std::nullopt; };
    // A kind that does not parse scrolls.
    switch (kind.value_or(DanmakuType::Scroll)) {
    case DanmakuType::Scroll:
        // The pivot is the centre, so a text 200 wide starts at x = -100, with its right edge just
        // touching the container's left edge. Reverse mirrors this on the right side.
        return shownIf(enableScrollDanmaku, {-size.x / 2, RandomFloat(scrollBottom, scrollTop)});
    case DanmakuType::Reverse:
        return shownIf(enableScrollDanmaku, {area.width + size.x / 2, RandomFloat(scrollBottom, scrollTop)});
    case DanmakuType::Top: return shownIf(enableTopDanmaku, {area.width / 2, area.height - size.y - EdgeMargin});
    case DanmakuType::Bottom: return shownIf(enableBottomDanmaku, {area.width / 2, size.y + EdgeMargin});
    // Other values that parse, such as the number 42, sit in the middle of the bottom edge and
    // depend on no switch.
    default: return Vector2{area.width / 2, 0};
    }
}

void DanmakuManager::MoveDanmakus(float deltaTime) {
    const RectTransform::Area area = danmakuContainer->Rect();
    // Runs from the back because a removal shifts the later entries down; going forward, the entry
    // after a removed one would be skipped.
    for (int index = static_cast<int>(activeDanmakus.size()) - 1; index >= 0; --index) {
        OnScreen& shown = activeDanmakus[index];
        if (shown.kind != DanmakuType::Scroll && shown.kind != DanmakuType::Reverse)
            continue;
        // A comment speed of 1, a default speed of 100 and a frame of 0.02 seconds give a step of
        // 2 units.
        const float step = shown.data.speed * defaultSpeed * deltaTime;
        if (shown.kind == DanmakuType::Scroll) {
            shown.position.x += step;
            // Gone once its left edge has passed the container's right edge.
            if (shown.position.x - shown.width / 2 > area.width) {
                // The erase invalidates `shown`, so the loop must go on without touching it again.
                RemoveDanmakuAt(index);
                continue;
            }
        } else {
            shown.position.x -= step;
            // The centre has to be a full width past the left edge: a text 200 wide goes once x is
            // below -200, when its right edge is at -100.
            if (shown.position.x < -shown.width) {
                RemoveDanmakuAt(index);
                continue;
            }
        }
        if (GameObject* object = shown.object.Get())
            object->Transform().SetAnchoredPosition(
                {shown.position.x - area.width / 2, shown.position.y - area.height / 2});
    }
}

// Destroys the object, if it still exists, and drops its entry. An index outside the list is
// ignored.
void DanmakuManager::RemoveDanmakuAt(int index) {
    if (!danmakuContainer) {
        LogManager::LogWarning("DanmakuManager: danmakuContainer为空，无法移除弹幕", LogTag::Network);
        return;
    }
    if (index < 0 || index >= static_cast<int>(activeDanmakus.size()))
        return;
    if (GameObject* object = activeDanmakus[index].object.Get())
        Destroy(object);
    activeDanmakus.erase(activeDanmakus.begin() + index);
}

void DanmakuManager::ClearAllDanmakus() {
    RectTransform* container = danmakuContainer.Get();
    if (!container) {
        LogManager::LogWarning("【弹幕系统】danmakuContainer为空，无法清理弹幕", LogTag::Network);
        return;
    }
    GameObject& holder = container->Object();
    // Goes through the container's children and not the list, so an object placed there by other
    // means is destroyed too.
    for (int index = holder.ChildCount() - 1; index >= 0; --index)
        Destroy(&holder.Child(index));
    activeDanmakus.clear();
}

}  // namespace Reelplot
