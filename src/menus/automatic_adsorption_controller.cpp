/*
 * Moves a horizontally scrolling row of pages so that it comes to rest on a page. SetItems
 * prepares the row and computes `space`, the distance between neighbouring pages in normalized
 * scroll position, from which the page targets are derived. A page is then reached in two ways:
 * GoTo writes the position at once, while StartScroll runs a routine that glides to `targetPosX`,
 * so drags and page buttons set that field before calling it. The decoration's fade is a second
 * routine with a handle of its own.
 */
#include "menus/automatic_adsorption_controller.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/scroll_rect.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "progress/chapter_manager.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

// Null both for a child without a tile component and for a tile that has no record yet; the
// searches below skip such pages.
const ChapterData* ChapterOfPage(GameObject& page) {
    const ChapterItemController* tile = page.GetComponent<ChapterItemController>();
    return tile ? tile->GetChapterData() : nullptr;
}

}  // namespace

// Lifecycle.

void AutomaticAdsorptionController::Start() {
    ResolveParts();
    if (GameObject* decoration = DecorateUI.Get()) {
        decorateCanvasGroup = decoration->GetComponent<Engine::CanvasGroup>();
        if (!decorateCanvasGroup)
            decorateCanvasGroup = decoration->AddComponent<Engine::CanvasGroup>();
    }
    if (Engine::Button* next = NextPageButton.Get()) {
        // Removing first keeps a single registration, so that one press moves one page even if the
        // handler was already there.
        next->onClick.Remove(this, &AutomaticAdsorptionController::NextPage);
        next->onClick.Add(this, &AutomaticAdsorptionController::NextPage);
    }
    if (Engine::Button* last = LastPageButton.Get()) {
        last->onClick.Remove(this, &AutomaticAdsorptionController::LastPage);
        last->onClick.Add(this, &AutomaticAdsorptionController::LastPage);
    }
    // A screen found only now among the parents missed the first enabling's subscription.
    Subscribe();
}

void AutomaticAdsorptionController::ResolveParts() {
    // Fills only the empty handles, so Start and SetItems can both call it. The scroll rect comes
    // before the content, which is taken from it.
    if (!chapterSelector)
        chapterSelector = GetComponentInParent<ChapterSelectController>(true);
    if (!scrollRect)
        scrollRect = GetComponent<Engine::ScrollRect>();
    if (!content && scrollRect)
        content = scrollRect->Content();
}

void AutomaticAdsorptionController::OnEnable() {
    Subscribe();
}

void AutomaticAdsorptionController::OnDisable() {
    CancelScroll();
    Unsubscribe();
}

void AutomaticAdsorptionController::OnDestroy() {
    // CancelScroll ends by asking for a fade back in, so the fade is cancelled after it; the other
    // way round, a new fade could be left running.
    CancelScroll();
    CancelFade();
    Unsubscribe();
}

void AutomaticAdsorptionController::Subscribe() {
    ChapterSelectController* screen = chapterSelector.Get();
    // OnEnable and Start can both get here for the same screen; without this check SetItems would
    // be registered twice and run twice for each notice.
    if (!screen || subscribedTo.Get() == screen)
        return;
    Unsubscribe();
    screen->ChapterLoadOver.Add(this, &AutomaticAdsorptionController::SetItems);
    subscribedTo = screen;
}

void AutomaticAdsorptionController::Unsubscribe() {
    if (ChapterSelectController* screen = subscribedTo.Get())
        screen->ChapterLoadOver.Remove(this, &AutomaticAdsorptionController::SetItems);
    subscribedTo = nullptr;
}

// Pages.

void AutomaticAdsorptionController::SetItems() {
    ResolveParts();
    Engine::RectTransform* row = content.Get();
    Engine::ScrollRect* scroll = scrollRect.Get();
    if (!row || !scroll)
        return;
    itemsCount = row->Object().ChildCount();
    const Engine::RectTransform::Area viewport = scroll->Viewport().Rect();
    for (int child = 0; child < itemsCount; ++child) {
        Engine::RectTransform& page = row->Object().Child(child).Transform();
        page.SetSizeWithCurrentAnchors(0, viewport.width);
        page.SetSizeWithCurrentAnchors(1, viewport.height);
        page.SetPivot({0, 0});
        page.SetAnchors({0, 1}, {0, 1});
    }
    // The layout must take in the new page sizes before the jump below, because a normalized
    // position is a share of the content's scrollable width.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    if (Engine::Button* last = LastPageButton.Get())
        last->Object().SetActive(itemsCount > 1);
    if (Engine::Button* next = NextPageButton.Get())
        next->Object().SetActive(itemsCount > 1);
    // Position 0 is the first page and 1 the last, so five pages lie 0.25 apart. With fewer than
    // two pages there is nothing to divide, and 0 keeps the targets at the start.
    space = itemsCount >= 2 ? 1.0f / static_cast<float>(itemsCount - 1) : 0.0f;
    ScrollToSelectedOrLastUnlockedChapter();
}

void AutomaticAdsorptionController::ScrollToSelectedOrLastUnlockedChapter() {
    if (itemsCount <= 0 || !content)
        return;
    const ChapterSelectController* screen = chapterSelector.Get();
    const std::optional<std::string> selected = screen ? screen->GetCurrentSelectedChapterId() : std::nullopt;
    // A selected chapter that has no page in the row falls through to the search for the last
    // unlocked one.
    if (selected) {
        GameObject& row = content->Object();
        for (int child = 0; child < row.ChildCount(); ++child)
            if (const ChapterData* chapter = ChapterOfPage(row.Child(child));
                chapter && chapter->chapterId == *selected) {
                GoTo(child);
                return;
            }
    }
    ScrollToLastUnlockedChapter();
}

void AutomaticAdsorptionController::RefreshToLastUnlockedChapter() {
    ScrollToLastUnlockedChapter();
}

void AutomaticAdsorptionController::ScrollToLastUnlockedChapter() {
    if (itemsCount <= 0 || !content)
        return;
    GameObject& row = content->Object();
    ChapterManager* chapters = ChapterManager::Instance();
    const std::optional<std::string> focus = chapters ? chapters->GetChapterScrollFocusChapterId() : std::nullopt;
    if (focus && !focus->empty())
        for (int child = 0; child < row.ChildCount(); ++child)
            if (const ChapterData* chapter = ChapterOfPage(row.Child(child)); chapter && chapter->chapterId == *focus) {
                GoTo(itemsCount == 1 ? 0 : child);
                return;
            }
    // Pages without a record count neither way. Unlocked, unlocked, locked gives page 1; when all
    // are unlocked, or all are locked, the row goes to page 0.
    int lastUnlocked = -1;
    bool allUnlocked = true;
    for (int child = 0; child < row.ChildCount(); ++child)
        if (const ChapterData* chapter = ChapterOfPage(row.Child(child))) {
            if (chapter->isLocked)
                allUnlocked = false;
            else
                lastUnlocked = child;
        }
    GoTo(allUnlocked || lastUnlocked < 0 ? 0 : lastUnlocked);
}

void AutomaticAdsorptionController::GoTo(int page) {
    index = page;
    targetPosX = space * static_cast<float>(page);
    if (Engine::ScrollRect* scroll = scrollRect.Get())
        scroll->SetHorizontalNormalizedPosition(targetPosX);
}

void AutomaticAdsorptionController::GetNearestPos() {
    float result = 0;
    if (itemsCount >= 2 && scrollRect) {
        const float position = scrollRect->HorizontalNormalizedPosition();
        // This is page 0's own distance, and since the test below lets equals through, page 0 is
        // taken on the first turn. With three pages and a position of 0.3 the distances are 0.3,
        // 0.2 and 0.7, so page 1 wins and the target is 0.5.
        float best = std::abs(position);
        for (int page = 0; page < itemsCount; ++page) {
            const float distance = std::abs(position - space * static_cast<float>(page));
            if (distance <= best) {  // A tie goes to the later page.
                index = page;
                result = space * static_cast<float>(page);
                best = distance;
            }
        }
    }
    targetPosX = result;
}

// Dragging and gliding.

void AutomaticAdsorptionController::OnBeginDrag(Engine::PointerEventData& /*event*/) {
    CancelScroll();
    FadeOutDecorateUI();
}

void AutomaticAdsorptionController::OnEndDrag(Engine::PointerEventData& /*event*/) {
    GetNearestPos();
    StartScroll();
}

void AutomaticAdsorptionController::StartScroll() {
    // Cancelling starts the decoration fading in, and the fade-out that follows replaces that
    // fade, so these two calls must keep their order.
    CancelScroll();
    FadeOutDecorateUI();
    snappingRoutine = StartRoutine(ArrivetargetPosX());
}

Routine AutomaticAdsorptionController::ArrivetargetPosX() {
    const Handle<Engine::ScrollRect> scroll = scrollRect;
    if (!scroll)
        co_return;
    const float start = scroll->HorizontalNormalizedPosition();
    float elapsed = 0;
    previousInertia = scroll->Inertia();
    scroll->SetInertia(false);
    if (moveTime > 0) {
        while (scroll && elapsed < moveTime) {
            // The target is read anew on each frame, so a change of `targetPosX` during the glide
            // bends it towards the new page. From 0 to 0.5 in 0.3 s, the position at 0.15 s is
            // 0.25.
            scroll->SetHorizontalNormalizedPosition(start +
                                                    std::clamp(elapsed / moveTime, 0.0f, 1.0f) * (targetPosX - start));
            elapsed += Engine::Time().unscaledDeltaTime;
            co_await NextFrame();
        }
    }
    if (scroll) {
        // Time is added after the write, so the loop ends short of the target; this step lands
        // exactly on the page.
        scroll->SetHorizontalNormalizedPosition(targetPosX);
        scroll->SetInertia(previousInertia);
    }
    snappingRoutine = {};
    FadeInDecorateUI();
}

void AutomaticAdsorptionController::CancelScroll() {
    if (snappingRoutine.IsRunning())
        StopRoutine(snappingRoutine);
    snappingRoutine = {};
    if (Engine::ScrollRect* scroll = scrollRect.Get())
        scroll->SetInertia(previousInertia);
    FadeInDecorateUI();
}

// The page buttons.

void AutomaticAdsorptionController::NextPage() {
    const int count = itemsCount;
    if (count <= 0)
        return;
    // An index outside the row counts as the last page and wraps to the first: with three pages, 1
    // gives 2 and 2 gives 0.
    index = index < 0 || index >= count - 1 ? 0 : index + 1;
    targetPosX = space * static_cast<float>(index);
    StartScroll();
}

void AutomaticAdsorptionController::LastPage() {
    const int count = itemsCount;
    if (count <= 0)
        return;
    // The same wrap backwards: with three pages, 2 gives 1 and 0 gives 2.
    index = index <= 0 || index >= count ? count - 1 : index - 1;
    targetPosX = space * static_cast<float>(index);
    StartScroll();
}

void AutomaticAdsorptionController::JumpToPage(int num) {
    // Requests beyond the row are held at its ends: with three pages, 7 gives 2 and -4 gives 0.
    index = num < 0 ? 0 : std::min(num, itemsCount - 1);
    targetPosX = space * static_cast<float>(index);
    StartScroll();
}

// The decoration.

void AutomaticAdsorptionController::FadeOutDecorateUI() {
    FadeDecorationTo(MovingDecorationAlpha);
}

void AutomaticAdsorptionController::FadeInDecorateUI() {
    FadeDecorationTo(1);
}

void AutomaticAdsorptionController::FadeDecorationTo(float alpha) {
    if (!DecorateUI || !decorateCanvasGroup)
        return;
    CancelFade();
    if (!scrollRect)
        return;
    // While the controller is inactive or disabled the final alpha is set at once, without a
    // routine.
    if (IsActiveAndEnabled())
        fadeRoutine = StartRoutine(FadeToAlpha(alpha));
    else
        decorateCanvasGroup->SetAlpha(alpha);
}

Routine AutomaticAdsorptionController::FadeToAlpha(float target) {
    const Handle<Engine::CanvasGroup> group = decorateCanvasGroup;
    if (!group)
        co_return;
    // Starting from the present alpha lets a fade that interrupts another go on without a jump.
    // From 1 to 0.15 over 0.2 s, the alpha at 0.1 s is 0.575.
    const float from = group->Alpha();
    if (fadeTime > 0) {
        float elapsed = 0;
        while (group && elapsed < fadeTime) {
            elapsed += Engine::Time().unscaledDeltaTime;
            group->SetAlpha(from + std::clamp(elapsed / fadeTime, 0.0f, 1.0f) * (target - from));
            co_await NextFrame();
        }
    }
    if (group)
        group->SetAlpha(target);
    fadeRoutine = {};
}

void AutomaticAdsorptionController::CancelFade() {
    if (fadeRoutine.IsRunning())
        StopRoutine(fadeRoutine);
    fadeRoutine = {};
}

}  // namespace Reelplot
