/*
 * Puts a copy of the guide template on a button or an image overlay, then hides it and stores the
 * node as completed when the target is tapped. Both entry points test the target, the template and
 * the stored flag before creating anything. The button path places the icon at once; the overlay
 * path centres it on the opaque part of the picture, and waits in a routine on the runner
 * component while no picture shows. The tap callbacks hold handles and copies and call only static
 * functions, so they do not need the manager to be alive.
 */
#include "menus/newbie_guide_manager.h"

#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "ui/common/transparent_click_handler.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Reelplot {

namespace {

/// The alpha above which an overlay's picture counts as shown.
constexpr float ShownAlpha = 0.01f;
/// The opacity threshold of an overlay without a tap handler.
constexpr float DefaultThreshold = 0.3f;
/// The scan takes at most this many samples along the longer side, and never steps less than a pixel.
constexpr int SamplesPerSide = 100;

// Node "n1" is stored under "NewbieGuideCompleted_n1".
std::string CompletedKey(const std::string& nodeId) {
    return std::string(NewbieGuideManager::NEWBIE_GUIDE_COMPLETED_KEY_PREFIX) + nodeId;
}

void HideIcon(const Handle<GameObject>& icon) {
    if (icon)
        icon->SetActive(false);
}

Vector2 AreaCenter(const RectTransform::Area& area) {
    return {area.xMin + area.width * 0.5f, area.yMin + area.height * 0.5f};
}

/// The sampled pixels of a sprite's region at or above the threshold, from its bottom left.
struct OpaqueBounds {
    // Both ends are inclusive positions within the region, not within the texture; a single hit
    // gives equal ends.
    int minX, maxX, minY, maxY;
};

/// Scans the region `w` by `h` whose top left pixel is (`left`, `top`); nothing when no sample is opaque enough.
std::optional<OpaqueBounds> FindOpaqueBounds(const PixelBuffer& pixels, int left, int top, int w, int h,
                                             float threshold) {
    // A region of 1000 by 500 is sampled every 10 pixels; below 200 pixels on the longer side the
    // step is 1.
    const int step = std::max(1, static_cast<int>(std::floor(std::max(w, h) / static_cast<float>(SamplesPerSide))));
    std::optional<OpaqueBounds> bounds;
    // Rows count up from the sprite's bottom, as the rectangle's y does; the texture's rows run down from its top.
    for (int y = 0; y < h; y += step) {
        // With top 20 and h 100, y 0 reads row 119 and y 99 reads row 20. The clamp keeps a region
        // that reaches past the texture from indexing outside the buffer.
        const int row = std::clamp(top + (h - 1 - y), 0, pixels.height - 1);
        for (int x = 0; x < w; x += step) {
            const int column = std::clamp(left + x, 0, pixels.width - 1);
            if (pixels.ColorAt(column, row).a < threshold)
                continue;
            // The first hit seeds all four ends, so no sentinel values are needed and an empty
            // result stays distinguishable.
            if (!bounds)
                bounds = OpaqueBounds{x, x, y, y};
            bounds->minX = std::min(bounds->minX, x);
            bounds->maxX = std::max(bounds->maxX, x);
            bounds->minY = std::min(bounds->minY, y);
            bounds->maxY = std::max(bounds->maxY, y);
        }
    }
    return bounds;
}

}  // namespace

NewbieGuideManager::NewbieGuideManager(NewbieGuideConfig newConfig, Component& runner)
    : config(std::make_shared<NewbieGuideConfig>(std::move(newConfig))), routineRunner(&runner, runner.Life()) {}

// ---- Completion ----

bool NewbieGuideManager::IsNewbieGuideCompleted(const std::string& nodeId) {
    if (nodeId.empty()) {
        LogManager::LogWarning("[新手指引] 节点ID为空，返回未完成状态");
        return false;
    }
    return IsCompleted(nodeId);
}

void NewbieGuideManager::MarkNewbieGuideAsCompleted(const std::string& nodeId) {
    if (nodeId.empty()) {
        LogManager::LogWarning("[新手指引] 节点ID为空，无法标记完成状态");
        return;
    }
    MarkCompleted(nodeId);
}

// An empty id never counts as completed, and MarkCompleted never stores one, so a guide without an
// id appears each time it is requested.
bool NewbieGuideManager::IsCompleted(const std::string& nodeId) {
    return !nodeId.empty() && StorageManager::GetBool(CompletedKey(nodeId), false);
}

void NewbieGuideManager::MarkCompleted(const std::string& nodeId) {
    if (nodeId.empty())
        return;
    StorageManager::SetBool(CompletedKey(nodeId), true);
    // Saved at once, so the flag does not depend on a later save.
    StorageManager::Save();
}

bool NewbieGuideManager::HasTemplate() const {
    if (config && config->guideTemplate)
        return true;
    LogManager::LogError("[新手指引] ❌ guideTemplate为null，请在配置中分配新手指引预制体！");
    return false;
}

GameObject& NewbieGuideManager::MakeIcon(const NewbieGuideConfig& settings, GameObject& parent) {
    GameObject& icon = Instantiate(settings.guideTemplate, &parent);
    icon.SetName(IconName);
    icon.SetActive(true);
    return icon;
}

// ---- On a button ----

void NewbieGuideManager::CreateGuideForButton(RectTransform* target, Vector2 offset, const std::string& nodeId,
                                              std::function<void()> onButtonClick) {
    if (!target) {
        LogManager::LogError("[新手指引] ❌ target为null，无法创建新手指引");
        return;
    }
    // The template is tested first, so a missing one is logged even when the node is already
    // completed.
    if (!HasTemplate() || IsCompleted(nodeId))
        return;

    GameObject& icon = MakeIcon(*config, target->Object());
    // The anchors and pivot stay as the template has them, so the offset counts from there; the
    // overlay path sets its own.
    icon.Transform().SetAnchoredPosition(offset);

    Button* button = target->Object().GetComponent<Button>();
    if (!button) {
        LogManager::LogWarning("[新手指引] ⚠️ target没有Button组件，无法添加点击隐藏事件");
        return;
    }
    button->onClick.Add(button, [icon = Handle<GameObject>(&icon), nodeId, onButtonClick = std::move(onButtonClick)] {
        // The caller's callback comes last because it may change the scene; by then the icon is
        // hidden and the completion stored.
        HideIcon(icon);
        MarkCompleted(nodeId);
        if (onButtonClick)
            onButtonClick();
    });
}

// ---- On an image overlay ----

bool NewbieGuideManager::Showing(const Handle<Image>& image) {
    // A picture counts as showing only with a live image, a sprite and enough alpha; a sprite
    // still faded out is treated as not loaded.
    return image && image->GetSprite() && image->GetColor().a > ShownAlpha;
}

void NewbieGuideManager::CreateGuideForOverlayImage(GameObject* overlayObj, Vector2 offset, const std::string& nodeId,
                                                    std::function<void()> onOverlayClick) {
    if (!overlayObj) {
        LogManager::LogError("[新手指引] ❌ overlayObj为null，无法创建新手指引");
        return;
    }
    if (!HasTemplate() || IsCompleted(nodeId))
        return;
    Image* image = overlayObj->GetComponent<Image>();
    if (!image) {
        LogManager::LogError("[新手指引] ❌ overlayObj没有Image组件");
        return;
    }
    if (Showing(Handle<Image>(image))) {
        CreateGuideForOverlayImageInternal(*config, *overlayObj, *image, offset, nodeId, std::move(onOverlayClick));
        return;
    }
    if (!routineRunner) {
        LogManager::LogError("[新手指引] ❌ routineRunner为null，无法等待图片加载");
        return;
    }
    routineRunner->StartRoutine(
        WaitForImageLoadAndCreateGuide(config, overlayObj, image, offset, nodeId, std::move(onOverlayClick)));
}

// Parameters are values and handles because the routine outlives the call that started it;
// references to the caller's arguments would dangle after the first wait.
Routine NewbieGuideManager::WaitForImageLoadAndCreateGuide(std::shared_ptr<NewbieGuideConfig> settings,
                                                           Handle<GameObject> overlay, Handle<Image> image,
                                                           Vector2 offset, std::string nodeId,
                                                           std::function<void()> onOverlayClick) {
    // Game time, so that a paused story does not use up the wait.
    float elapsed = 0;
    while (!Showing(image) && elapsed < ImageLoadTimeout) {
        if (!overlay || !image)
            break;
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    // Tested before the timeout, since Showing is also false for a destroyed image and the two
    // cases would otherwise be logged alike.
    if (!overlay || !image) {
        LogManager::LogWarning("[新手指引] 等待图片加载时对象已销毁，节点: " + nodeId);
        co_return;
    }
    if (!Showing(image)) {
        LogManager::LogWarning("[新手指引] 图片加载超时或失败，无法创建指引，节点: " + nodeId);
        co_return;
    }
    CreateGuideForOverlayImageInternal(*settings, *overlay, *image, offset, nodeId, std::move(onOverlayClick));
}

void NewbieGuideManager::CreateGuideForOverlayImageInternal(const NewbieGuideConfig& settings, GameObject& overlayObj,
                                                            Image& image, Vector2 offset, const std::string& nodeId,
                                                            std::function<void()> onOverlayClick) {
    const Vector2 center = CalculateOverlayImageCenter(image.Object().Transform().Rect(), &image);

    GameObject& icon = MakeIcon(settings, overlayObj);
    RectTransform& place = icon.Transform();
    // Middle anchors and a middle pivot make the position count from the overlay's centre, the
    // origin that the computed centre is measured from. The configured offset is added on top.
    place.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    place.SetPivot({0.5f, 0.5f});
    place.SetAnchoredPosition(offset + center);

    auto* click = overlayObj.GetComponent<TransparentClickHandler>();
    if (!click) {
        LogManager::LogWarning(
            "[新手指引] ⚠️ overlayObj没有TransparentClickHandler组件，无法添加点击隐藏事件");
        return;
    }
    // The slot holds a single handler, so the existing one is moved into the new closure before
    // being replaced. A tap then hides the icon, stores the completion, runs the earlier handler
    // and finally the new callback.
    click->OnTransparentClick = [icon = Handle<GameObject>(&icon), nodeId,
                                 previous = std::move(click->OnTransparentClick),
                                 onOverlayClick = std::move(onOverlayClick)] {
        HideIcon(icon);
        MarkCompleted(nodeId);
        if (previous)
            previous();
        if (onOverlayClick)
            onOverlayClick();
    };
}

// ---- The opaque centre ----

Vector2 NewbieGuideManager::CalculateOverlayImageCenter(RectTransform::Area rect, Image* image) {
    if (!image || !image->GetSprite()) {
        LogManager::LogWarning("[新手指引] 图片或Sprite为空，使用矩形中心");
        return AreaCenter(rect);
    }
    const auto* click = image->Object().GetComponent<TransparentClickHandler>();
    // Takes the tap handler's own threshold where there is one, so both use the same limit for
    // what is opaque.
    const float threshold = click ? click->transparencyThreshold : DefaultThreshold;

    const Sprite& sprite = image->GetSprite();
    if (!sprite.texture) {
        LogManager::LogWarning("[新手指引] Sprite没有纹理，使用矩形中心");
        return AreaCenter(rect);
    }
    const int textureWidth = sprite.texture.Width();
    const int textureHeight = sprite.texture.Height();
    Rect region = sprite.region;
    // A region without a size stands for the whole texture.
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, static_cast<float>(textureWidth), static_cast<float>(textureHeight)};
    const int x0 = static_cast<int>(std::floor(region.x));
    const int top = static_cast<int>(std::floor(region.y));
    const int w = static_cast<int>(std::floor(region.width));
    const int h = static_cast<int>(std::floor(region.height));
    // A fractional region such as 0.5 pixels wide floors to 0, which would leave nothing to scan
    // and a division by zero below. The zero vector returned here means the rectangle's centre, as
    // results are measured from it.
    if (w < 1 || h < 1) {
        LogManager::LogWarning("[新手指引] 未找到非透明像素，使用整个sprite中心");
        return {0, 0};
    }
    // One read of the whole texture: it lives on the GPU, where every single read is a round trip.
    const PixelBuffer pixels = sprite.texture.ReadPixels();
    if (pixels.IsEmpty()) {
        LogManager::LogWarning("[新手指引] 无法读取纹理像素，使用整个sprite中心");
        return {0, 0};
    }

    const std::optional<OpaqueBounds> bounds = FindOpaqueBounds(pixels, x0, top, w, h, threshold);
    if (!bounds) {
        LogManager::LogWarning("[新手指引] 未找到非透明像素，使用整个sprite中心");
        return {0, 0};
    }
    const Vector2 rectCenter = AreaCenter(rect);
    // The midpoint of the bounds becomes a fraction of the region, then a point in the rectangle,
    // then a distance from its centre. With minX 20, maxX 40 and w 100 the fraction is 0.3; in a
    // rectangle from -200 with width 400 that is -80, so the icon moves 80 units left. Positive y
    // means up, since the scan counted rows from the bottom.
    return {rect.xMin + ((bounds->minX + bounds->maxX) * 0.5f / w) * rect.width - rectCenter.x,
            rect.yMin + ((bounds->minY + bounds->maxY) * 0.5f / h) * rect.height - rectCenter.y};
}

// ---- The factory ----

std::unique_ptr<NewbieGuide> NewbieGuideManagers::CreateNewbieGuide(NewbieGuideConfig config, Component& runner) {
    // The caller owns the returned guide; the runner is only referred to and must be a live
    // component when this is called.
    return std::make_unique<NewbieGuideManager>(std::move(config), runner);
}

}  // namespace Reelplot
