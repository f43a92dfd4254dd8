/*
 * Builds the chapter tiles, keeps their highlights, the chapter label and the progress ring up to
 * date, and chooses the initial selection. RefreshUI spreads the building over frames, while
 * LoadChaptersForCollection does it in one go; both destroy the old tiles first and finish by
 * starting the routine that raises ChapterLoadOver. CreateChapterItem fills two parallel lists,
 * one of objects to destroy and one of controllers to update, and DestroyAllTiles clears both.
 * Select and ClearSelection change the stored chapter, the label and the highlights together.
 */
#include "engine/text/number_format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "progress/chapter_manager.h"
#include "progress/story_collection_manager.h"

#include <cmath>

namespace Reelplot {

// Building the tiles.

void ChapterSelectController::DestroyAllTiles() {
    // A build still in progress has to stop first, or it would go on adding tiles after the lists
    // are cleared.
    StopRoutine(createItemsRoutine);
    createItemsRoutine = {};
    for (const Handle<GameObject>& object : chapterItems) {
        if (!object)
            continue;
        // Unsubscribing before Destroy keeps a tile that is on its way out from still reporting a
        // selection.
        if (ChapterItemController* item = object->GetComponent<ChapterItemController>())
            item->OnChapterSelected.RemoveAllOf(this);
        Destroy(object.Get());
    }
    chapterItems.clear();
    chapterItemControllers.clear();
}

void ChapterSelectController::RefreshUI() {
    DestroyAllTiles();
    // The manager is asked only when the list is empty; a list already filled is shown as it
    // stands.
    if (currentChapters.empty()) {
        LogManager::Log("[ChapterSelect] RefreshUI -> currentChapters 为空，从 ChapterManager 重新获取");
        if (ChapterManager* chapters = ChapterManager::Instance()) {
            const std::span<ChapterData> all = chapters->GetAllChapters();
            currentChapters.assign(all.begin(), all.end());
        }
    }
    if (!currentChapters.empty()) {
        createItemsRoutine = StartRoutine(RefreshUICreateItems(currentChapters));
        return;
    }
    LogManager::LogWarning("[ChapterSelect] RefreshUI -> 章节列表为空，无法创建章节项");
    UpdateChapterItemsSelection();
    UpdateTotalProgress();
    // Raised for an empty list too, so that listeners waiting for the end of loading are not left
    // hanging.
    StartRoutine(DelayedChapterLoadOver());
}

// Takes the list by value: the routine keeps its own copy across frames, so changes to
// currentChapters cannot invalidate the loop.
Routine ChapterSelectController::RefreshUICreateItems(std::vector<ChapterData> chapters) {
    // Counts shown chapters only, which leaves no gaps: with the second of three hidden, the
    // others get 0 and 1.
    int visibleIndex = 0;
    for (const ChapterData& chapter : chapters) {
        if (chapter.isHidden)
            continue;
        CreateChapterItem(chapter, visibleIndex);
        ++visibleIndex;
        // Yields after each full batch; with a batch of 4 and 10 visible chapters, it pauses after
        // the 4th and the 8th.
        if (visibleIndex % ChapterItemsPerFrame == 0)
            co_await NextFrame();
    }
    // Waits until the tiles exist, because a forced selection also scrolls to its tile.
    TryApplyForcedSelectionOnce();
    UpdateChapterItemsSelection();
    UpdateTotalProgress();
    StartRoutine(DelayedChapterLoadOver());
}

void ChapterSelectController::CreateChapterItem(const ChapterData& chapter, int index) {
    if (!chapterItemTemplate) {
        LogManager::LogError("章节项预制体未设置");
        return;
    }
    GameObject* parent = chapterContainer ? &chapterContainer->Object() : nullptr;
    GameObject& object = Instantiate(chapterItemTemplate, parent);
    if (ChapterItemController* item = object.GetComponent<ChapterItemController>()) {
        item->SetChapterData(chapter, index);
        // The highlight is set at creation because LoadChaptersForCollection makes no later pass
        // over the selection.
        const bool selected = selectedChapter && selectedChapter->chapterId == chapter.chapterId;
        item->SetSelected(selected);
        item->SetAutoUnlockCountdownEnabled(selected);
        item->OnChapterSelected.Add(this, &ChapterSelectController::OnChapterSelected);
        chapterItemControllers.emplace_back(item);
    } else {
        LogManager::LogError("章节项预制体缺少ChapterItemController组件: " + chapter.chapterName);
    }
    // Recorded even without a controller, so that DestroyAllTiles still removes the object.
    chapterItems.emplace_back(object);
}

void ChapterSelectController::LoadChaptersForCollection(const std::string& collectionId) {
    currentCollectionId = collectionId;
    isFromCollection = true;
    UpdateButtonVisibility();
    const std::vector<ChapterData> chapters = CollectionChapters(collectionId);
    DestroyAllTiles();
    int visibleIndex = 0;
    for (const ChapterData& chapter : chapters)
        if (!chapter.isHidden)
            CreateChapterItem(chapter, visibleIndex++);
    UpdateTotalProgress();
    StartRoutine(DelayedChapterLoadOver());
}

Routine ChapterSelectController::DelayedChapterLoadOver() {
    co_await WaitFrames(3);
    // Three frames let the layout settle, and the forced update comes before the event so that
    // listeners can measure the tiles.
    Engine::Canvas::ForceUpdateCanvases();
    ChapterLoadOver.Raise();
}

// What the screen shows around the tiles.

void ChapterSelectController::UpdateTotalProgress() {
    // Averages over the manager's whole list, hidden chapters included and locked ones left out,
    // whatever collection is on screen. Progress of 1.0 and 0.5 beside a locked chapter gives
    // 0.75, shown as 75; with nothing unlocked or no manager it is 0.
    int unlocked = 0;
    float sum = 0;
    if (ChapterManager* chapters = ChapterManager::Instance())
        for (const ChapterData& chapter : chapters->GetAllChapters())
            if (!chapter.isLocked) {
                ++unlocked;
                sum += chapter.progress;
            }
    const float average = unlocked > 0 ? sum / static_cast<float>(unlocked) : 0.0f;
    if (Engine::Image* ring = progressCircle.Get())
        ring->SetFillAmount(average);
    if (Engine::Text* text = progressText.Get())
        text->SetText(Engine::FormatFixed(average * 100, 0) + "<size=52>%</size>");
}

void ChapterSelectController::UpdateChapterItemsSelection() {
    for (const Handle<ChapterItemController>& item : chapterItemControllers) {
        if (!item)
            continue;
        const ChapterData* shown = item->GetChapterData();
        // A selection with an empty id matches no tile, even one whose own id is empty.
        const bool selected = selectedChapter && !selectedChapter->chapterId.empty() && shown &&
                              selectedChapter->chapterId == shown->chapterId;
        item->SetSelected(selected);
        item->SetAutoUnlockCountdownEnabled(selected);
    }
}

void ChapterSelectController::UpdateSelectedChapterText(const ChapterData* chapter) {
    if (Engine::Text* text = selectedChapterText.Get())
        text->SetText(chapter ? chapter->chapterName : "请选择章节");
}

void ChapterSelectController::Select(const ChapterData& chapter) {
    // Stores a copy, so the selection outlives the list the caller's reference points into.
    selectedChapter = chapter;
    UpdateSelectedChapterText(&*selectedChapter);
    UpdateChapterItemsSelection();
}

void ChapterSelectController::ClearSelection() {
    selectedChapter.reset();
    UpdateSelectedChapterText(nullptr);
    UpdateChapterItemsSelection();
}

// Returns null for a chapter without a live tile, such as a hidden one or one whose batch has not
// been built yet.
ChapterItemController* ChapterSelectController::FindChapterItem(const std::string& chapterId) const {
    for (const Handle<ChapterItemController>& item : chapterItemControllers)
        if (item && item->GetChapterData() && item->GetChapterData()->chapterId == chapterId)
            return item.Get();
    return nullptr;
}

// Choosing the selection.

void ChapterSelectController::SelectDefaultChapter() {
    // An existing selection wins and only its label is refreshed. Otherwise a collection's last
    // unlocked chapter is tried, and the general fallback comes last.
    if (selectedChapter) {
        UpdateSelectedChapterText(&*selectedChapter);
        return;
    }
    if (isFromCollection && !currentCollectionId.empty()) {
        ChapterManager* chapters = ChapterManager::Instance();
        if (const ChapterData* last =
                chapters ? chapters->GetLastUnlockedChapterInCollection(currentCollectionId) : nullptr) {
            for (const ChapterData& shown : currentChapters)
                if (shown.chapterId == last->chapterId) {
                    // This path selects without scrolling; only the fallback below also moves the
                    // list.
                    Select(shown);
                    return;
                }
            LogManager::LogWarning("【故事集章节选择】章节 " + last->chapterName + " 不在当前显示的章节列表中");
        }
    }
    SelectLastUnlockedChapter();
}

void ChapterSelectController::SelectLastUnlockedChapter() {
    ChapterManager* chapters = ChapterManager::Instance();
    // `chosen` will point into this local copy, so the copy must live until the end of the method.
    std::vector<ChapterData> candidates = currentChapters;
    if (candidates.empty() && chapters) {
        const std::span<ChapterData> all = chapters->GetAllChapters();
        candidates.assign(all.begin(), all.end());
    }
    const std::optional<std::string> focusId = chapters ? chapters->GetChapterScrollFocusChapterId() : std::nullopt;

    const ChapterData* chosen = nullptr;
    // The manager's focus chapter takes precedence and is accepted even when locked.
    if (focusId && !focusId->empty())
        for (const ChapterData& candidate : candidates)
            if (candidate.chapterId == *focusId) {
                chosen = &candidate;
                break;
            }
    // There is no break here, so the last unlocked entry in list order wins: unlocked, unlocked,
    // locked picks the second.
    if (!chosen)
        for (const ChapterData& candidate : candidates)
            if (!candidate.isLocked)
                chosen = &candidate;
    if (!chosen) {
        LogManager::LogWarning("【排查二次播放】没有找到任何已解锁的章节");
        ClearSelection();
        return;
    }
    Select(*chosen);
    if (ChapterItemController* item = FindChapterItem(chosen->chapterId)) {
        Engine::Canvas::ForceUpdateCanvases();
        ScrollToChapterItem(item);
        StartRoutine(DelayedHighlight(item));
    }
}

Routine ChapterSelectController::DelayedHighlight(Handle<ChapterItemController> item) {
    co_await WaitSeconds(0.2f);
    // The tiles may have been rebuilt during the wait, which empties the handle.
    if (item)
        item->SetSelected(true);
}

void ChapterSelectController::TryApplyForcedSelectionOnce() {
    if (!forcedSelectChapterIdOnce || forcedSelectChapterIdOnce->empty())
        return;
    const std::string chapterId = *forcedSelectChapterIdOnce;
    // Cleared before the search, so a failed request is not repeated on the next refresh. The id
    // is copied first because reset destroys it.
    forcedSelectChapterIdOnce.reset();
    std::optional<ChapterData> found;
    for (const ChapterData& shown : currentChapters)
        if (shown.chapterId == chapterId) {
            found = shown;
            break;
        }
    // A chapter missing from the shown list can still be selected from the manager's record; the
    // scroll is then skipped if it has no tile.
    if (!found)
        if (ChapterManager* chapters = ChapterManager::Instance())
            if (const ChapterData* listed = chapters->GetChapter(chapterId))
                found = *listed;
    if (!found) {
        LogManager::LogWarning("[ChapterSelect] 强制选章失败：未找到章节 " + chapterId);
        return;
    }
    Select(*found);
    if (ChapterItemController* item = FindChapterItem(chapterId))
        ScrollToChapterItem(item);
    LogManager::Log("[ChapterSelect] 强制选章生效: " + chapterId);
}

}  // namespace Reelplot
