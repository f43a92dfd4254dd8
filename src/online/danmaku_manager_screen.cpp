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

struct Placement {
    Vector2 position;
    bool shown = true;
};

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
    default: return {1, 1, 1, 1};
    }
}

Color DanmakuManager::GetColorFromString(const std::string& color) {
    return GetColorFromEnum(ParseDanmakuColor(color).value_or(DanmakuColor::White));
}

void DanmakuManager::ShowDanmaku(const DanmakuData& danmaku) {
    if (!CanShow())
        return;
    if (!activeDanmakus.empty() && static_cast<float>(activeDanmakus.size()) >= maxDanmakuCount)
        RemoveDanmakuAt(0);
    RectTransform& container = *danmakuContainer;
    GameObject& object = Instantiate(danmakuTemplate, &container.Object());
    Text* text = object.GetComponentInChildren<Text>(true);
    if (!text) {
        LogManager::LogError("【弹幕系统】弹幕预制体没有Text组件", LogTag::Network);
        DestroyImmediate(&object);
        return;
    }
    // Other players' words are shown as written: no markup of theirs changes the look.
    text->SetRichText(false);
    text->SetText(danmaku.content);
    text->SetFontSize(std::trunc(fontSize));
    text->SetColor(GetColorFromString(danmaku.color));
    text->Object().SetActive(true);
    const float width = text->PreferredWidth();
    const float height = text->PreferredHeightAt(width);

    const std::optional<DanmakuType> kind = ParseDanmakuType(danmaku.type);
    const RectTransform::Area area = container.Rect();
    const float scrollBottom = height + EdgeMargin;
    const float scrollTop = area.height - height - EdgeMargin;
    Placement placement;
    if (!kind) {
        placement = {{-width / 2, RandomFloat(scrollBottom, scrollTop)}, enableScrollDanmaku};
    } else {
        switch (*kind) {
        case DanmakuType::Scroll:
            placement = {{-width / 2, RandomFloat(scrollBottom, scrollTop)}, enableScrollDanmaku};
            break;
        case DanmakuType::Reverse:
            placement = {{area.width + width / 2, RandomFloat(scrollBottom, scrollTop)}, enableScrollDanmaku};
            break;
        case DanmakuType::Top:
            placement = {{area.width / 2, area.height - height - EdgeMargin}, enableTopDanmaku};
            break;
        case DanmakuType::Bottom: placement = {{area.width / 2, height + EdgeMargin}, enableBottomDanmaku}; break;
        default: placement = {{area.width / 2, 0}, true}; break;
        }
    }
    if (!placement.shown) {
        DestroyImmediate(&object);
        return;
    }
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({placement.position.x - area.width / 2, placement.position.y - area.height / 2});
    activeDanmakus.push_back({danmaku, &object, kind, placement.position, width});
}

void DanmakuManager::MoveDanmakus(float deltaTime) {
    const RectTransform::Area area = danmakuContainer->Rect();
    for (int index = static_cast<int>(activeDanmakus.size()) - 1; index >= 0; --index) {
        OnScreen& shown = activeDanmakus[index];
        if (shown.kind != DanmakuType::Scroll && shown.kind != DanmakuType::Reverse)
            continue;
        const float step = shown.data.speed * defaultSpeed * deltaTime;
        if (shown.kind == DanmakuType::Scroll) {
            shown.position.x += step;
            // Gone once its left edge has passed the container's right edge.
            if (shown.position.x - shown.width / 2 > area.width) {
                RemoveDanmakuAt(index);
                continue;
            }
        } else {
            shown.position.x -= step;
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
    for (int index = holder.ChildCount() - 1; index >= 0; --index)
        Destroy(&holder.Child(index));
    activeDanmakus.clear();
}

}  // namespace Reelplot
