/*
 * Carries out the direct entry into a chapter, as a routine spread over frames. It waits for the
 * chapter list, then tries a preview chapter, then the last played one, then a default, and shows
 * the chapter selector when the wait runs out or a chapter is refused. The checkpoint state is
 * loaded from storage before any of these choices, because both the preview and the last played
 * chapter depend on it. Both ways in follow the same order: set the entry context, preload the
 * story, show the story panel, load the chapter.
 */
#include "engine/text/letter_case.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/game_managers.h"
#include "progress/preview_entry.h"

namespace Reelplot {
namespace {

constexpr std::string_view entryCaller = "GameManagers.WaitChapterListThenLoadDefaultChapter";
// Limits only the log line about an unknown preview chapter, not the search.
constexpr std::size_t maxChapterIdsListed = 24;

}  // namespace

/// The chapter the direct entry goes to, and how.
struct GameManagers::EntryChoice {
    std::string chapterId;
    std::string jsonFilePath;
    // When false, the chapter may resume at its checkpoint.
    bool forceStartFromStartNode = false;
};

Routine GameManagers::WaitChapterListThenLoadDefaultChapter() {
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters) {
        LogManager::LogError("[Entry] ChapterManager 为空，无法加载默认章节");
        co_return;
    }
    // The routine is suspended across frames, during which the manager can be destroyed; the
    // handle can be tested afterwards, the raw pointer cannot.
    const Handle<ChapterManager> held(chapters);
    // A `Routine` hands back no value here, so the result travels through a flag that both
    // routines own.
    auto listReady = std::make_shared<bool>(false);
    co_await WaitForChapterList(held, listReady);
    if (!*listReady)
        co_return;
    // The manager is tested again after this extra frame, since it may have gone in the meantime.
    co_await NextFrame();
    if (!held)
        co_return;
    if (EnterPreviewChapterIfAsked(*held))
        co_return;
    EnterLastOrDefaultChapter(*held);
}

Routine GameManagers::WaitForChapterList(Handle<ChapterManager> chapters, std::shared_ptr<bool> listReady) {
    int waited = 0;
    // A destroyed manager counts as a list that has not come, so it ends in the same timeout.
    while (!chapters || !ChapterListReady(*chapters)) {
        // Tested before counting, so 120 full frames pass and the list is checked a 121st time
        // before the routine gives up.
        if (waited >= MaxWaitFramesForChapterList) {
            LogManager::LogError(
                "[Entry] 等待章节列表超时（120 帧），无法进入默认章节，请检查 ChapterList 配置与 ConfigManager 初始化");
            // Nothing can be entered: the player chooses instead of facing an empty screen.
            ShowChapterSelector();
            co_return;
        }
        ++waited;
        if (IsReportedWaitFrame(waited))
            LogManager::Info(LogTag::General, "[Entry] 等待章节列表中… 已等待 {0} 帧", waited);
        co_await NextFrame();
    }
    *listReady = true;
}

bool GameManagers::EnterPreviewChapterIfAsked(ChapterManager& chapters) {
    PreviewEntry* preview = Port<PreviewEntry>::Get();
    // The address is read anew first, since the override test and the chapter id below come from
    // it.
    if (preview)
        preview->RefreshFromUrl(std::string(entryCaller));
    // Needed even without a preview: `LastPlayedChapterId` may infer the chapter from this state.
    // It also precedes the preview entry, which clears a chapter's cursor in the loaded state.
    if (CheckpointManager* checkpoints = SingleInstance<CheckpointManager>::Find())
        checkpoints->EnsureGameStateLoadedFromStorage();
    LogManager::Debug(LogTag::General, "[Entry] WebPreview 覆盖: {}, 章节: {}, 节点: {}",
                      preview && preview->HasChapterOverride(), preview ? preview->PreviewChapterId() : "",
                      preview ? preview->PreviewNodeId() : "");
    // False also when the preview chapter is unknown, and then the normal entry goes ahead.
    return preview && preview->HasChapterOverride() && TryEnterPreviewChapter(chapters);
}

void GameManagers::EnterLastOrDefaultChapter(ChapterManager& chapters) {
    const ChapterList& list = *chapters.GetChapterList();
    LogManager::Info(LogTag::General, "[Entry] 章节列表就绪，章节数: {0}，预加载目标章后显示故事面板",
                     list.chapters.size());
    const std::string defaultId = list.defaultChapterId;
    // An empty id means that no default is configured, so no lookup is made.
    ChapterData* defaultChapter = defaultId.empty() ? nullptr : chapters.GetChapter(defaultId);

    const std::optional<std::string> lastId = LastPlayedChapterId();
    ChapterData* lastChapter = lastId && !lastId->empty() ? chapters.GetChapter(*lastId) : nullptr;
    const bool defaultEnterable = chapters.IsChapterEnterableForStory(defaultChapter);
    LogManager::Info(LogTag::General,
                     "[LastPlayedResume] 入口选择: storedId={}, resolved={}, lastEnterable={}, defaultEnterable={}, "
                     "defaultChapterId={}, hasLastPlayedKey={}",
                     lastId.value_or("null"), lastChapter != nullptr, chapters.IsChapterEnterableForStory(lastChapter),
                     defaultEnterable, defaultId,
                     StorageManager::HasKey(ChapterManager::LastPlayedChapterIdStorageKey));

    // Covers only a default that exists but is closed, with no last chapter to resume. A missing
    // default goes on to the fallbacks in `ChooseEntry`, and a closed last chapter is left for
    // `LoadChapter` to refuse.
    if (defaultChapter && !lastChapter && !defaultEnterable) {
        LogManager::Log("[Entry] 默认章节 " + defaultId +
                        " 当前不可直接进入（锁定或待广告），且无可续上次章节，显示选章界面");
        ShowChapterSelector();
        return;
    }
    EnterChosenChapter(chapters, ChooseEntry(chapters, lastChapter, defaultChapter));
}

std::optional<std::string> GameManagers::LastPlayedChapterId() {
    std::optional<std::string> lastId = ChapterManager::ReadPersistedLastPlayedChapterId();
    // A stored value wins over inference even if it is an empty string, which the caller then
    // treats as no last chapter.
    if (lastId)
        return lastId;
    if (CheckpointManager* checkpoints = SingleInstance<CheckpointManager>::Find()) {
        lastId = checkpoints->TryInferLastPlayedChapterIdFromLoadedState();
        if (lastId)
            LogManager::Log("[LastPlayedResume] 无 LastPlayed 键，从已加载检查点推断章节: " + *lastId);
    }
    return lastId;
}

/// The last played chapter, resumed at its checkpoint; else the default chapter, the current one or the first,
/// from its start node.
GameManagers::EntryChoice GameManagers::ChooseEntry(ChapterManager& chapters, ChapterData* lastChapter,
                                                    ChapterData* defaultChapter) {
    // The last chapter wins over the default even when both exist, and is the only choice that
    // does not force the start node.
    if (lastChapter) {
        LogManager::Log("[Entry] 使用上次游玩章节并尝试续检查点: " + lastChapter->chapterId);
        return {lastChapter->chapterId, lastChapter->jsonFilePath, false};
    }
    ChapterData* chosen = defaultChapter;
    if (!chosen)
        chosen = chapters.GetCurrentChapter();
    // `front` needs a list that is not empty; the wait for the chapter list has ensured that
    // before this is reached.
    if (!chosen)
        chosen = &chapters.GetChapterList()->chapters.front();
    LogManager::Log("[Entry] 使用默认/回退章节: " + chosen->chapterId + "，调用 LoadChapter（" + "强制从起始节点" +
                    "）");
    return {chosen->chapterId, chosen->jsonFilePath, true};
}

// Shared end of the normal entry, for a resumed as well as a default chapter.
void GameManagers::EnterChosenChapter(ChapterManager& chapters, const EntryChoice& choice) {
    LogManager::Info(LogTag::General,
                     "[LastPlayedResume] 即将 SetEntryChapterContext + LoadChapter: chapterIdToLoad={0}, "
                     "forceStartFromStartNode={1}",
                     choice.chapterId, choice.forceStartFromStartNode);
    chapters.SetEntryChapterContext(choice.chapterId);
    // A failed preload is only logged; `LoadChapter` still runs and its result decides whether the
    // selector appears.
    if (!chapters.LoadStoryData(choice.jsonFilePath))
        LogManager::LogError("[Entry] 预加载章节数据失败: " + choice.chapterId);
    // Shown before `LoadChapter`, so the story panel is already active when the chapter starts. A
    // refusal hides it again through `ShowChapterSelector`.
    SetPanelActive(storyPlayerPanel, true);
    if (!chapters.LoadChapter(choice.chapterId, choice.forceStartFromStartNode)) {
        // Refused at a gate (a chapter inferred from the checkpoints, now locked): let the player choose.
        ShowChapterSelector();
    }
}

// Tries the exact id first, then one that differs only in letter case, so "CH01" finds "ch01"
// unless an exact match exists. Returns false only when no chapter matches.
bool GameManagers::TryEnterPreviewChapter(ChapterManager& chapters) {
    PreviewEntry* preview = Port<PreviewEntry>::Get();
    const std::string previewId = preview ? preview->PreviewChapterId() : std::string();
    ChapterData* chapter = chapters.GetChapter(previewId);
    if (!chapter)
        for (ChapterData& candidate : chapters.GetAllChapters())
            if (EqualsIgnoreCase(candidate.chapterId, previewId)) {
                chapter = &candidate;
                break;
            }
    if (!chapter) {
        std::string ids;
        std::size_t listed = 0;
        for (const ChapterData& candidate : chapters.GetAllChapters()) {
            // The counter rises after the comparison, so 24 ids are listed and the 25th ends the
            // loop.
            if (listed++ == maxChapterIdsListed)
                break;
            ids += candidate.chapterId + ";";
        }
        LogManager::Debug(LogTag::General, "[Entry] WebPreview 未找到章节 {}，章节列表: {}", previewId,
                          ids.empty() ? "(章节列表为空)" : ids);
        return false;
    }
    // Copied out, so the calls below do not depend on the chapter record staying in place.
    const std::string chapterId = chapter->chapterId;
    const std::string path = chapter->jsonFilePath;
    // Drops the chapter's story position held in memory before `LoadChapter` runs, because that
    // call does not force the start node.
    if (CheckpointManager* checkpoints = SingleInstance<CheckpointManager>::Find())
        checkpoints->ClearInMemoryChapterStoryCursor(chapterId);
    LogManager::Log("[Entry] WebPreview 编辑入口，直接进入章节: " + chapterId);
    chapters.SetEntryChapterContext(chapterId);
    if (!chapters.LoadStoryData(path))
        LogManager::LogError("[Entry] WebPreview 编辑入口预加载章节数据失败: " + chapterId);
    SetPanelActive(storyPlayerPanel, true);
    if (!chapters.LoadChapter(chapterId, false))
        ShowChapterSelector();
    // True even after a refusal: the selector is already showing, and false would make the caller
    // enter the last or default chapter over it.
    return true;
}

}  // namespace Reelplot
