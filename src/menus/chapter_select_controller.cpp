/*
 * Runs the chapter selection screen: its chapter list, buttons, listener volume and the return
 * from a story. Enabling the screen subscribes to the chapter manager's updates and starts a
 * routine that waits for the list, refreshes the tiles and selects a default chapter.
 * ReturnToChapterSelect suppresses that default once and runs its own routine, which reloads the
 * list, then selects and scrolls to the chapter after the completed one. The screen works on
 * copies of the records in currentChapters, which have to be taken again after a reload or they
 * show old lock states.
 */
#include "menus/chapter_select_controller.h"

#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "menus/chapter_item_controller.h"
#include "progress/chapter_manager.h"
#include "progress/story_collection_manager.h"
#include "ui/common/sound_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// The manager without a warning for every frame that a wait looks for it.
ChapterManager* FindChapterManager() {
    return SingleInstance<ChapterManager>::Find();
}

// Copies the records, so that the screen's list does not depend on the manager's storage, which a
// reload replaces.
std::vector<ChapterData> CopyOf(std::span<ChapterData> chapters) {
    return {chapters.begin(), chapters.end()};
}

}  // namespace

ChapterSelectController::ChapterSelectController() = default;

ChapterSelectController::~ChapterSelectController() = default;

void ChapterSelectController::Start() {
    if (!viewConfig)
        viewConfig = ChapterSelectViewConfig::LoadFromJson();
    InitializeUI();
    InitializeBackgroundVideo();
    InitializeBackgroundMusic();
    // Show may have supplied a list, such as a collection's, before Start runs; only an empty list
    // is filled with all chapters.
    if (currentChapters.empty())
        if (ChapterManager* chapters = ChapterManager::Instance())
            currentChapters = CopyOf(chapters->GetAllChapters());
    RefreshUI();
    UpdateTotalProgress();
}

void ChapterSelectController::InitializeUI() {
    if (Engine::RectTransform* container = chapterContainer.Get())
        for (int child = container->Object().ChildCount() - 1; child >= 0; --child)
            Destroy(&container->Object().Child(child));
    chapterItems.clear();
    chapterItemControllers.clear();
    if (Engine::Button* home = homeButton.Get()) {
        // Clearing first keeps a single handler if the UI is initialized again; it also removes
        // listeners added elsewhere.
        home->onClick.RemoveAll();
        home->onClick.Add(this, &ChapterSelectController::OnHomeButtonClick);
    }
    if (Engine::Button* settings = settingsButton.Get()) {
        settings->onClick.RemoveAll();
        settings->onClick.Add(this, &ChapterSelectController::OnSettingsButtonClick);
    }
    UpdateButtonVisibility();
}

void ChapterSelectController::OnEnable() {
    if (backdrop.FittedClip() && backgroundVideoDisplay)
        SetupVideoDisplay(backdrop.FittedClip());
    isAnimating = false;
    // A return from a story keeps the selection, as its own routine decides which chapter to
    // select.
    if (!suppressEnableDefaultRefreshOnce)
        selectedChapter.reset();
    if (ChapterManager* chapters = ChapterManager::Instance()) {
        // Remove before Add leaves one subscription, however often the screen is enabled.
        chapters->OnChapterListUpdated.Remove(this, &ChapterSelectController::HandleChapterListUpdated);
        chapters->OnChapterListUpdated.Add(this, &ChapterSelectController::HandleChapterListUpdated);
        LogManager::Log("[ChapterSelect] 已订阅章节更新事件");
    }
    // Running the default refresh as well would let SelectDefaultChapter compete with the chapter
    // that the return flow selects.
    if (suppressEnableDefaultRefreshOnce)
        LogManager::Log("[ChapterSelect] 返回流程负责定位选中章节，跳过默认刷新");
    else
        StartRoutine(WaitForChapterManagerAndRefresh());
    UpdateButtonVisibility();
    RestoreListenerVolume();
    if (Engine::Mask* mask = containerMask.Get())
        mask->SetEnabled(true);
    RestartBackgroundVideo();
    StartBackgroundMusic();
}

void ChapterSelectController::OnDisable() {
    StopRoutine(scrollLayoutFollowupRoutine);
    scrollLayoutFollowupRoutine = {};
    // A forced selection left over from a return would otherwise pick a stale chapter at the next opening.
    forcedSelectChapterIdOnce.reset();
    if (ChapterManager* chapters = FindChapterManager()) {
        chapters->OnChapterListUpdated.Remove(this, &ChapterSelectController::HandleChapterListUpdated);
        LogManager::Log("[ChapterSelect] 已取消订阅章节更新事件");
    }
}

void ChapterSelectController::OnDestroy() {
    if (Engine::Button* home = homeButton.Get())
        home->onClick.RemoveAll();
    if (Engine::Button* settings = settingsButton.Get())
        settings->onClick.RemoveAll();
    // Tiles may already be gone by now, so the handles are tested before the subscription is taken
    // back.
    for (const Handle<ChapterItemController>& item : chapterItemControllers)
        if (item)
            item->OnChapterSelected.RemoveAllOf(this);
    ReleaseBackgroundVideoTexture();
    if (Engine::VideoPlayer* player = backgroundVideoPlayer.Get())
        player->errorReceived.Remove(this, &ChapterSelectController::OnBackgroundVideoPlayerError);
}

void ChapterSelectController::Show(std::vector<ChapterData> chapters, std::function<void()> onReturnCallback,
                                   bool fromCollection, std::string collectionId) {
    // List, callback and mode are stored before the object is activated, so that whatever
    // activation starts already sees the new values.
    currentChapters = std::move(chapters);
    onReturn = std::move(onReturnCallback);
    currentCollectionId = std::move(collectionId);
    isFromCollection = fromCollection;
    UpdateButtonVisibility();
    Object().SetActive(true);
    RefreshUI();
}

void ChapterSelectController::SetUIMode(bool fromCollection) {
    isFromCollection = fromCollection;
    UpdateButtonVisibility();
}

void ChapterSelectController::SelectNextChapter(const std::string& currentChapterId) {
    ChapterManager* chapters = ChapterManager::Instance();
    const ChapterData* next = chapters ? chapters->GetNextChapter(currentChapterId) : nullptr;
    if (!next)
        return;
    // A copy, so that selecting and scrolling do not depend on a pointer into the manager's
    // records.
    const ChapterData chosen = *next;
    Select(chosen);
    ScrollToChapter(&chosen);
}

std::optional<std::string> ChapterSelectController::GetCurrentSelectedChapterId() const {
    if (!selectedChapter)
        return std::nullopt;
    return selectedChapter->chapterId;
}

// The two buttons exclude each other: the home button, labelled as a return, is active for a
// collection, the settings button otherwise.
void ChapterSelectController::UpdateButtonVisibility() {
    if (Engine::Button* home = homeButton.Get()) {
        home->Object().SetActive(isFromCollection);
        if (Engine::Text* label = home->GetComponentInChildren<Engine::Text>(true))
            label->SetText(isFromCollection ? "返回" : "主页");
    }
    if (Engine::Button* settings = settingsButton.Get())
        settings->Object().SetActive(!isFromCollection);
}

void ChapterSelectController::OnHomeButtonClick() {
    // The screen is switched off before the callback runs, so the callback can bring up another
    // screen without this one still active.
    Object().SetActive(false);
    if (isFromCollection && onReturn)
        onReturn();
}

void ChapterSelectController::OnSettingsButtonClick() {}

void ChapterSelectController::HandleChapterListUpdated() {
    if (isFromCollection && !currentCollectionId.empty()) {
        // The reload replaced every record: the collection's chapters are taken again, so that a later rebuild from
        // them shows the new lock states.
        currentChapters = CollectionChapters(currentCollectionId);
        LoadChaptersForCollection(currentCollectionId);
        return;
    }
    // If there is no manager, the previous list stays in place and is drawn again.
    if (ChapterManager* chapters = ChapterManager::Instance())
        currentChapters = CopyOf(chapters->GetAllChapters());
    RefreshUI();
    LogManager::Log("[ChapterSelect] 收到章节列表刷新事件");
}

// Switches the row to the first other unlocked collection in which the chapter would be visible.
// Nothing is changed until a match is found, so false means the screen is as it was.
bool ChapterSelectController::ShowCollectionHolding(const std::string& chapterId) {
    StoryCollectionManager* collections = StoryCollectionManager::Instance();
    if (!collections)
        return false;
    for (const StoryCollectionData& collection : collections->GetAllCollections()) {
        if (collection.isLocked || collection.collectionId == currentCollectionId ||
            std::find(collection.chapterIds.begin(), collection.chapterIds.end(), chapterId) ==
                collection.chapterIds.end())
            continue;
        std::vector<ChapterData> chapters = CollectionChapters(collection.collectionId);
        // A collection may list an id whose record is missing or hidden. It would then have no
        // tile for the chapter, so the search goes on.
        const bool shown = std::any_of(chapters.begin(), chapters.end(), [&](const ChapterData& chapter) {
            return chapter.chapterId == chapterId && !chapter.isHidden;
        });
        if (!shown)
            continue;
        LogManager::Log("[ChapterSelect] 下一章在故事集 " + collection.collectionId + " 中，切换到该故事集");
        // Stored along with the list, because later reloads take the chapters of
        // currentCollectionId again.
        currentCollectionId = collection.collectionId;
        currentChapters = std::move(chapters);
        RefreshUI();
        return true;
    }
    return false;
}

std::vector<ChapterData> ChapterSelectController::CollectionChapters(const std::string& collectionId) const {
    std::vector<ChapterData> chapters;
    if (StoryCollectionManager* collections = StoryCollectionManager::Instance())
        for (const ChapterData* chapter : collections->GetChaptersInCollection(collectionId))
            if (chapter)
                chapters.push_back(*chapter);
    return chapters;
}

// Uses the live sound manager if there is one and the stored settings otherwise, so the volume is
// right even before that manager exists.
void ChapterSelectController::RestoreListenerVolume() {
    if (const SoundManager* sound = SingleInstance<SoundManager>::Find()) {
        Mixer().SetListenerVolume(sound->IsVolumeEnabled() ? sound->masterVolume : 0.0f);
        return;
    }
    // Created only to read the names of the storage keys.
    const SoundManager defaults;
    const bool hasEnabled = StorageManager::HasKey(defaults.volumeEnabledKey);
    const bool hasMaster = StorageManager::HasKey(defaults.masterVolumeKey);
    if (!hasEnabled && !hasMaster) {
        Mixer().SetListenerVolume(1);
        return;
    }
    // A missing switch counts as on and a missing level as full. A stored level of 0.8 without a
    // switch gives 0.8, a level of 1.5 is clamped to 1, and a switch stored as 0 gives silence.
    const bool enabled = !hasEnabled || StorageManager::GetInt(defaults.volumeEnabledKey) == 1;
    const float master = hasMaster ? StorageManager::GetFloat(defaults.masterVolumeKey) : 1.0f;
    Mixer().SetListenerVolume(enabled ? std::clamp(master, 0.0f, 1.0f) : 0.0f);
}

// Returning from a story.

void ChapterSelectController::ReturnToChapterSelect(const std::string& completedChapterId) {
    RestoreListenerVolume();
    // Must be set before the object is activated, since OnEnable reads it. The routine started
    // below clears it once the list has been refreshed.
    suppressEnableDefaultRefreshOnce = true;
    Object().SetActive(true);
    StartRoutine(WaitForChapterManagerAndReturnToSelect(completedChapterId));
    RestartBackdropAfterReturn();
}

void ChapterSelectController::RestartBackdropAfterReturn() {
    if (Engine::ScrollRect* scroll = scrollRect.Get())
        scroll->Object().SetActive(true);
    RestartBackgroundVideo();
    ResumeBackgroundMusic();
}

Routine ChapterSelectController::WaitForChapterManagerAndRefresh() {
    // The wait for the manager has no limit, while the wait for its chapters ends after
    // MaxWaitFrames, so an empty list still leads to a refresh.
    while (!FindChapterManager())
        co_await NextFrame();
    for (int frame = 0;; ++frame) {
        ChapterManager* chapters = FindChapterManager();
        const std::size_t count = chapters ? chapters->GetAllChapters().size() : 0;
        if (count > 0) {
            LogManager::Info(LogTag::General, "{}ChapterManager 章节列表已加载，共 {} 个章节", LOG_PREFIX, count);
            break;
        }
        if (frame >= MaxWaitFrames)
            break;
        co_await NextFrame();
    }
    RefreshUI();
    UpdateTotalProgress();
    co_await DelayedSelectDefaultChapter();
}

Routine ChapterSelectController::DelayedSelectDefaultChapter() {
    // Gives new tiles a frame to exist, then forces the canvas layout, so that the selection works
    // with current positions.
    co_await NextFrame();
    Engine::Canvas::ForceUpdateCanvases();
    SelectDefaultChapter();
}

Routine ChapterSelectController::WaitForChapterManagerAndReturnToSelect(std::string completedChapterId) {
    // The manager is looked up again after each wait instead of being kept, as it may be replaced
    // or destroyed between frames.
    while (!FindChapterManager())
        co_await NextFrame();
    // Reloads the list, so that what the finished story unlocked shows up on the tiles.
    FindChapterManager()->LoadChapterList();
    for (int frame = 0;; ++frame) {
        ChapterManager* chapters = FindChapterManager();
        const std::size_t count = chapters ? chapters->GetAllChapters().size() : 0;
        if (count > 0) {
            LogManager::Info(LogTag::General, "{}ReturnToChapterSelect -> ChapterManager 章节列表已加载，共 {} 个章节",
                             LOG_PREFIX, count);
            break;
        }
        if (frame >= MaxWaitFrames)
            break;
        co_await NextFrame();
    }
    if (isFromCollection && !currentCollectionId.empty()) {
        // The records held from before the reload are stale: take the collection's chapters again.
        currentChapters = CollectionChapters(currentCollectionId);
    }
    if (currentChapters.empty()) {
        LogManager::Log("[ChapterSelect] ReturnToChapterSelect -> currentChapters 为空，从 ChapterManager 重新获取");
        if (ChapterManager* chapters = FindChapterManager())
            currentChapters = CopyOf(chapters->GetAllChapters());
    }
    RefreshUI();
    UpdateTotalProgress();
    RestartBackdropAfterReturn();
    StartRoutine(DelayedScroll(completedChapterId));
    // Cleared only here, so an OnEnable during the waits above still leaves the selection to this
    // routine.
    suppressEnableDefaultRefreshOnce = false;
}

// Selects the chapter after the completed one, waits for its tile, then scrolls to it and
// highlights it. An empty id or a chapter without a successor falls back to the last unlocked
// chapter.
Routine ChapterSelectController::DelayedScroll(std::string completedChapterId) {
    co_await WaitFrames(2);
    Engine::Canvas::ForceUpdateCanvases();
    if (completedChapterId.empty()) {
        SelectLastUnlockedChapter();
        co_return;
    }
    ChapterManager* chapters = FindChapterManager();
    const ChapterData* found = chapters ? chapters->GetNextChapter(completedChapterId) : nullptr;
    if (!found) {
        LogManager::Log("[ChapterSelect] DelayedScroll -> 未找到下一章，回退为最后已解锁章节");
        SelectLastUnlockedChapter();
        co_return;
    }
    // Copied because the routine goes on over several frames, in which the manager's record may be
    // replaced.
    const ChapterData next = *found;
    LogManager::Log("[ChapterSelect] DelayedScroll -> completedChapterId=" + completedChapterId +
                    ", nextChapter=" + next.chapterId);
    // Set before the row may be rebuilt below, so that a tile build in progress or started there
    // can pick this chapter.
    forcedSelectChapterIdOnce = next.chapterId;
    Select(next);
    // The next chapter may lie in another story collection than the one shown: the row then turns to that
    // collection, so that the chapter named under it has a tile to tap.
    if (isFromCollection &&
        std::none_of(currentChapters.begin(), currentChapters.end(), [&next](const ChapterData& shown) {
            return shown.chapterId == next.chapterId && !shown.isHidden;
        }))
        ShowCollectionHolding(next.chapterId);
    // Only a tile build still to end applies the forced selection; with none pending it would outlive this return.
    if (!createItemsRoutine.IsRunning())
        forcedSelectChapterIdOnce.reset();

    ChapterItemController* item = FindChapterItem(next.chapterId);
    for (int frame = 0; !item; ++frame) {
        // Tiles may still be under construction, so the lookup is repeated once a frame; after
        // MaxWaitFrames the chapter stays selected but is not scrolled to.
        if (frame >= MaxWaitFrames) {
            LogManager::Warning(LogTag::General,
                                "{}DelayedScroll -> 未找到下一章对应章节项，等待帧数: {}，nextChapter={}", LOG_PREFIX,
                                MaxWaitFrames, next.chapterId);
            co_return;
        }
        co_await NextFrame();
        item = FindChapterItem(next.chapterId);
    }
    // A handle instead of the raw pointer, because a rebuild during the next 0.3 seconds may
    // destroy the tile.
    const Handle<ChapterItemController> tile = item;
    co_await WaitSeconds(0.1f);
    ScrollToChapterItem(tile.Get());
    co_await WaitSeconds(0.2f);
    // While a forced selection is still pending, the tile build applies it, so the highlight is
    // left to that build.
    if (tile && !forcedSelectChapterIdOnce)
        tile->SetSelected(true);
    LogManager::Log("[ChapterSelect] DelayedScroll -> 已滚动并高亮下一章: " + next.chapterId);
}

}  // namespace Reelplot
