/*
 * Converts a tile's place into a horizontal scroll position that centres it in the viewport.
 * ScrollToChapterItem forces a layout, sets the position at once and starts a routine that
 * computes it again two frames later, when the layout may have changed. A new scroll stops the
 * pending follow-up, so an older target cannot override a newer one. The pivot helper at the end
 * serves the selection animation instead.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/log_manager.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"

#include <algorithm>
#include <array>

namespace Reelplot {

namespace {

/// The centre of a rectangle's area, in the local space of `space`.
float HorizontalCentreIn(const Engine::RectTransform& target, const Engine::RectTransform& space) {
    const Engine::RectTransform::Area area = target.Rect();
    // Opposite corners are converted through screen space, so the result takes in the scaling of
    // parents and does not depend on the target's pivot.
    const Vector2 bottomLeft = space.FromScreen(target.ToScreen({area.xMin, area.yMin}));
    const Vector2 topRight = space.FromScreen(target.ToScreen({area.xMin + area.width, area.yMin + area.height}));
    return (bottomLeft.x + topRight.x) * 0.5f;
}

}  // namespace

void ChapterSelectController::ScrollToChapter(const ChapterData* chapter) {
    if (!chapter || !scrollRect)
        return;
    if (ChapterItemController* item = FindChapterItem(chapter->chapterId))
        ScrollToChapterItem(item);
}

void ChapterSelectController::ScrollToChapterItem(ChapterItemController* item) {
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || !item) {
        LogManager::LogError("【排查二次播放】ScrollRect或目标章节项为空，无法滚动");
        return;
    }
    Engine::RectTransform& target = item->Transform();
    Engine::RectTransform* content = scroll->Content();
    if (!content) {
        LogManager::LogError("【排查二次播放】ScrollRect没有content，无法滚动");
        return;
    }
    Engine::RectTransform& viewport = scroll->Viewport();
    // Identity with the ScrollRect's own transform shows that no separate viewport is set; this is
    // logged and the scroll goes on.
    if (&viewport == &scroll->Transform())
        LogManager::LogError("【排查二次播放】ScrollRect没有viewport，使用自身RectTransform作为viewport");
    scroll->SetHorizontalNormalizedPosition(ComputeHorizontalNormalizedScrollToItem(*content, viewport, target));

    StopRoutine(scrollLayoutFollowupRoutine);
    scrollLayoutFollowupRoutine = StartRoutine(CoScrollToChapterItemLayoutFollowup(item));
}

float ChapterSelectController::ComputeHorizontalNormalizedScrollToItem(Engine::RectTransform& content,
                                                                       Engine::RectTransform& viewport,
                                                                       Engine::RectTransform& target) {
    // Tiles may have been created this very frame, and without a rebuild the widths and positions
    // read below could be stale.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (Engine::RectTransform* container = chapterContainer.Get();
        container && container != &content && container->Object().IsChildOf(content.Object()))
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    Engine::Canvas::ForceUpdateCanvases();

    const float viewportWidth = viewport.Rect().width;
    const float contentWidth = content.Rect().width;
    // Content no wider than the viewport has nothing to scroll, and the division below would be by
    // zero or a negative width.
    if (contentWidth - viewportWidth <= 0.01f)
        return 0;
    if (!target.Object().IsChildOf(content.Object()))
        LogManager::LogWarning("[ChapterSelect] ScrollToChapterItem：目标不在 content 子层级，使用世界坐标回退估算");
    const float centre = HorizontalCentreIn(target, content);
    const float left = content.Rect().xMin;
    // Aligns the tile's centre with the viewport's. With content 2000 wide, xMin -1000, a viewport
    // of 800 and a centre at -200, this is (800 - 400) / 1200, about 0.33. Tiles near either end
    // give values outside 0 to 1 and are clamped.
    return std::clamp((centre - left - viewportWidth * 0.5f) / (contentWidth - viewportWidth), 0.0f, 1.0f);
}

Routine ChapterSelectController::CoScrollToChapterItemLayoutFollowup(Handle<ChapterItemController> item) {
    co_await WaitFrames(2);
    // Everything is looked up again after the wait, since the tile or the scroll content may have
    // gone meanwhile.
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (item && item->Object().ActiveInHierarchy() && scroll && scroll->Content()) {
        const float position =
            ComputeHorizontalNormalizedScrollToItem(*scroll->Content(), scroll->Viewport(), item->Transform());
        scroll->SetHorizontalNormalizedPosition(position);
    }
    scrollLayoutFollowupRoutine = {};
}

void ChapterSelectController::SetPivotKeepingPosition(Engine::RectTransform* rect, Vector2 target) {
    if (!rect)
        return;
    const Vector2 pivot = rect->Pivot();
    const Vector2 d{target.x - pivot.x, target.y - pivot.y};
    // The squared distance is compared, so pivots closer than 0.00001 count as equal and the
    // rectangle is left untouched.
    if (d.x * d.x + d.y * d.y < 1e-10f)
        return;
    const Vector2 position = rect->AnchoredPosition();
    const Engine::RectTransform::Area area = rect->Rect();
    const Vector2 scale = rect->LocalScale();
    const Vector2 anchorMin = rect->AnchorMin();
    const Vector2 anchorMax = rect->AnchorMax();
    rect->SetAnchoredPosition({position.x + d.x * area.width * scale.x * (2 - anchorMin.x - anchorMax.x),
                               position.y + d.y * area.height * scale.y * (2 - anchorMin.y - anchorMax.y)});
    rect->SetPivot(target);
}

}  // namespace Reelplot
