/*
 * Takes the player into a chapter, from the request to the first node played. LoadChapter checks
 * the gates, records the chapter as current and last played, then hands over to EntryRoutine,
 * which obtains a usable story document by reuse, loading or waiting frame by frame.
 * StartEnteredChapter then picks between the saved node and the start node and launches a delayed
 * routine for it. The routines outlive the call that started them, so they fetch the running story
 * again after waiting, and the delayed ones compare their chapter with currentChapterId before
 * acting. The last-played id kept in storage also feeds back into the gates.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/storage_manager.h"
#include "loading/load_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/preview_entry.h"
#include "progress/round_trip_time.h"
#include "progress/running_story.h"

#include <nlohmann/json.hpp>

namespace Reelplot {
namespace {

// Used for both the start node and the checkpoint resume.
constexpr float startDelaySeconds = 0.5f;

std::string OrNull(const std::optional<std::string>& text) {
    return text ? *text : "null";
}

/// The frames of the wait on which it says that it still waits.
bool IsReportedWaitFrame(int frame) {
    // The final frame is included, so the log shows the wait reaching its limit just before it
    // gives up.
    return frame == 1 || frame == 15 || frame == 30 || frame == ChapterManager::MaxStoryDataWaitFrames;
}

}  // namespace

/// One entry's own state, shared by its routine and the steps it calls.
struct ChapterManager::EntryState {
    std::string chapterId;
    bool forceStartFromStartNode = false;
    /// Holds the list the chapter record belongs to, should the list be loaded again meanwhile.
    std::shared_ptr<ChapterList> list;
    // Points into the list held above, so it is valid only as long as that list is.
    ChapterData* chapter = nullptr;
    std::shared_ptr<StoryData> document;
    // True when the document came from the running story, in which case StartEnteredChapter must
    // not load it into the story again.
    bool reused = false;
    int waitedFrames = 0;
};

// True means the chapter was found and let in, not that it is playing: loading goes on in
// EntryRoutine and can still fail there. False leaves the current and last-played chapter
// unchanged.
bool ChapterManager::LoadChapter(const std::string& chapterId, bool forceStartFromStartNode) {
    LogManager::Info(LogTag::General, "{0}LoadChapter 被调用: {1}, forceStartFromStartNode: {2}", ENTRY_LOG_PREFIX,
                     chapterId, forceStartFromStartNode);
    // Refreshed before the gates, which ask the preview whether they may be bypassed.
    if (PreviewEntry* preview = Port<PreviewEntry>::Get())
        preview->RefreshFromUrl("ChapterManager.LoadChapter");
    ChapterData* chapter = GetChapter(chapterId);
    if (!chapter) {
        LogManager::Error(LogTag::General, "找不到章节ID: {0}（ChapterManager章节数: {1}）", chapterId,
                          chapterList ? chapterList->chapters.size() : 0);
        return false;
    }
    // Must run before the id is persisted below. The gates let the last-played chapter through, so
    // storing the id first would make every requested chapter pass.
    if (!PassesEntryGates(*chapter, chapterId))
        return false;

    // Set before any routine starts, because the delayed ones give up when their chapter differs
    // from this.
    currentChapterId = chapterId;
    PersistLastPlayedChapterId(chapterId);
    StartRoutine(DeferredProgressUpdate(chapterId));
    RecordEnterChapterEvent(chapterId);
    RunningStory* story = Port<RunningStory>::Get();
    if (story)
        story->ClearSkipVisitedNodes();
    if (!story)
        return true;  // The chapter is current and remembered; there is nothing to play it on.

    auto entry = std::make_shared<EntryState>();
    entry->chapterId = chapterId;
    entry->forceStartFromStartNode = forceStartFromStartNode;
    // List and record are captured together, so the raw pointer stays valid if chapterList is
    // replaced while the entry waits.
    entry->list = chapterList;
    entry->chapter = GetChapter(chapterId);
    if (!entry->chapter)
        return true;
    StartRoutine(EntryRoutine(entry));
    return true;
}

// Two gates in turn: the ad, then the lock. A chapter that needs an ad and is locked must pass
// both, so having watched the ad does not open the lock. Being the last-played chapter or a
// bypassing preview passes either one.
bool ChapterManager::PassesEntryGates(const ChapterData& chapter, const std::string& chapterId) {
    const std::optional<std::string> lastPlayedId = ReadPersistedLastPlayedChapterId();
    // An empty requested id never counts as last played.
    const bool lastPlayed = !chapterId.empty() && lastPlayedId && *lastPlayedId == chapterId;
    PreviewEntry* preview = Port<PreviewEntry>::Get();
    const bool webPreview = preview && preview->ShouldBypassChapterEntryGates(chapterId);
    LogManager::Info(LogTag::General,
                     "[LastPlayedResume] LoadChapter 门闸: chapterId={}, requireAd={}, isLocked={}, lastPlayed={}, "
                     "storedLastPlayed={}, webPreview={}",
                     chapterId, chapter.requireAd, chapter.isLocked, lastPlayed, OrNull(lastPlayedId), webPreview);

    if (chapter.requireAd && !webPreview && !HasWatchedAd(chapterId) && !lastPlayed) {
        LogManager::LogError("[Chapter] 章节 " + chapterId + " 需观看广告后才能进入");
        return false;
    }
    if (!chapter.isLocked)
        return true;
    // The default chapter may be entered while locked, but only if it needs no ad. With requireAd
    // set, a watched ad passes the first gate and the lock still refuses it.
    const bool lockedDefault = chapterList && chapterList->defaultChapterId == chapterId && !chapter.requireAd;
    if (!webPreview && !lockedDefault && !lastPlayed) {
        LogManager::LogError("章节 " + chapterId + " 仍处于锁定状态");
        return false;
    }
    // Entry is already granted here; the order only decides which reason is logged when several
    // apply.
    if (lastPlayed)
        LogManager::LogWarning("[Chapter] LoadChapter -> 续玩上次章节（与列表锁定状态不一致仍允许加载）: " + chapterId);
    else if (webPreview)
        LogManager::LogWarning("[Chapter] LoadChapter -> WebPreview URL 编辑入口（锁定仍允许加载）: " + chapterId);
    else
        LogManager::LogWarning("[Chapter] LoadChapter -> 加载锁定的默认章节: " + chapterId +
                               "（无广告要求，用户明确设置）");
    return true;
}

// Takes the shared pointer by value so that the entry state survives each suspension of the
// coroutine.
Routine ChapterManager::EntryRoutine(std::shared_ptr<EntryState> entry) {
    RunningStory* story = Port<RunningStory>::Get();
    const std::string path = entry->chapter->jsonFilePath;
    // Reuse needs a forced start, the list's default chapter, and a story that already holds this
    // chapter with valid video nodes. Otherwise the document is loaded by path.
    if (story && entry->forceStartFromStartNode && !story->ChapterId().empty() &&
        story->ChapterId() == entry->chapterId && HasValidVideoNodes(story->StoryDocument()) && chapterList &&
        entry->chapterId == chapterList->defaultChapterId) {
        entry->document = story->StoryDocument();
        entry->reused = true;
        LogManager::Log(std::string(ENTRY_LOG_PREFIX) +
                        "复用 StoryPlayer 已加载的默认章数据，跳过二次加载: " + entry->chapterId);
    } else {
        // The awaited routine hands its result back through this shared slot, which both sides
        // keep alive across the suspension.
        auto loaded = std::make_shared<std::shared_ptr<StoryData>>();
        co_await LoadStoryDataAsync(path, loaded);
        entry->document = *loaded;
        if (!HasValidVideoNodes(entry->document))
            co_await AwaitUsableStoryData(entry);
    }
    // Checked again because AwaitUsableStoryData can return without a usable document. On failure
    // nothing is played, yet the chapter remains current and last played.
    if (!HasValidVideoNodes(entry->document)) {
        LogManager::Error(LogTag::General,
                          "{0}LoadChapter 章节数据加载失败或无节点 -> chapterId:{1}, jsonFilePath:{2}, loadedNull:{3}, "
                          "nodesCount:{4}（Android/打包后请检查路径与 StreamingAssets）",
                          ENTRY_LOG_PREFIX, entry->chapterId, path, entry->document == nullptr,
                          entry->document ? entry->document->videoNodes.size() : 0);
        co_return;
    }
    StartEnteredChapter(entry);
}

// Each pass tries the running story, then a direct load, and then waits a frame. The count is
// tested before the wait, so a limit of 3 would give three attempts with two frames between them.
// Success is told by entry->document, not by a return value.
Routine ChapterManager::AwaitUsableStoryData(std::shared_ptr<EntryState> entry) {
    const std::string path = entry->chapter->jsonFilePath;
    while (true) {
        if (HasValidVideoNodes(entry->document))
            co_return;
        // Fetched anew on each pass, since the story may appear or go away between frames.
        RunningStory* story = Port<RunningStory>::Get();
        if (entry->forceStartFromStartNode && story && story->ChapterId() == entry->chapterId &&
            HasValidVideoNodes(story->StoryDocument())) {
            entry->document = story->StoryDocument();
            entry->reused = true;
            LogManager::Info(LogTag::General, "{0}等待后复用 StoryPlayer 章节数据成功: {1}, retryFrame={2}",
                             ENTRY_LOG_PREFIX, entry->chapterId, entry->waitedFrames);
            co_return;
        }
        // Loads into a local first, so entry->document is replaced only by a document that has
        // valid nodes.
        if (std::shared_ptr<StoryData> loaded = LoadStoryData(path); HasValidVideoNodes(loaded)) {
            entry->document = std::move(loaded);
            LogManager::Info(LogTag::General, "{0}等待后同步兜底加载成功: {1}, retryFrame={2}", ENTRY_LOG_PREFIX,
                             entry->chapterId, entry->waitedFrames);
            co_return;
        }
        ++entry->waitedFrames;
        if (IsReportedWaitFrame(entry->waitedFrames))
            LogManager::Warning(LogTag::General, "{0}章节数据未就绪，继续等待... chapterId:{1}, retryFrame:{2}/{3}",
                                ENTRY_LOG_PREFIX, entry->chapterId, entry->waitedFrames, MaxStoryDataWaitFrames);
        if (entry->waitedFrames >= MaxStoryDataWaitFrames)
            co_return;
        co_await NextFrame();
    }
}

// Runs once a document with valid nodes is at hand. The checkpoint data is initialized from it
// before the resume node is read, and the story gets its chapter id before either delayed routine
// is started.
void ChapterManager::StartEnteredChapter(const std::shared_ptr<EntryState>& entry) {
    RunningStory* story = Port<RunningStory>::Get();
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    if (!story || !checkpoints)
        return;
    const std::string& chapterId = entry->chapterId;
    PreviewEntry* preview = Port<PreviewEntry>::Get();
    // Has to come before GetCurrentNodeId below, so that the node read there reflects the cleared
    // cursor.
    if (preview && ((preview->HasChapterOverride() && EqualsIgnoreCase(preview->PreviewChapterId(), chapterId)) ||
                    preview->UsesImplicitHostedPreviewEntryGates()))
        checkpoints->ClearInMemoryChapterStoryCursor(chapterId);

    checkpoints->InitializeChapterDataFromStoryData(entry->chapter, entry->document);
    std::optional<std::string> resumeNode = checkpoints->GetCurrentNodeId(chapterId);
    if (preview) {
        if (const std::optional<std::string> urlNode = preview->TryGetUrlNodeOverride(chapterId)) {
            resumeNode = urlNode;
            // Also written to the checkpoints, because ResumeCheckpointAfterDelay receives only
            // the chapter id and asks them for the node again.
            checkpoints->SetCurrentNodeId(chapterId, *urlNode);
        }
    }
    // A forced start wins over everything, including a node from the URL. With a resume node "n7",
    // an unforced entry resumes and a forced one plays the start node; with no node or an empty
    // one, both play the start node.
    const bool playStartNode = entry->forceStartFromStartNode || !resumeNode || resumeNode->empty();
    if (entry->forceStartFromStartNode)
        LogManager::Log("[Chapter] 强制从起始节点开始（直接进游戏入口），忽略检查点");

    const std::string path = entry->chapter->jsonFilePath;
    const std::string documentStart = entry->document->startNodeId;
    if (!entry->reused)
        story->LoadStoryData(path, true);
    // The story player may have gone with the load.
    story = Port<RunningStory>::Get();
    if (!story)
        return;
    story->SetChapterId(chapterId);
    const LoadManager* loader = LoadManager::Instance();
    LogManager::Info(LogTag::General,
                     "{0}章节故事加载完成: {1}, Checkpoint: {2}, WebGLPreview: {3}, forceStartFromStartNode: {4}, "
                     "latestNodeId: {5}",
                     ENTRY_LOG_PREFIX, chapterId, !playStartNode, loader && loader->IsWebGLPreviewMode(),
                     entry->forceStartFromStartNode, OrNull(resumeNode));
    if (!playStartNode) {
        // The node itself is not passed on; the routine resolves it after the delay.
        StartRoutine(ResumeCheckpointAfterDelay(chapterId, startDelaySeconds));
        return;
    }
    // The entry's own document is asked first, then the one the story holds. If both lack a start
    // node, nothing is scheduled.
    std::string startNodeId = documentStart;
    if (startNodeId.empty())
        if (const std::shared_ptr<StoryData> held = story->StoryDocument())
            startNodeId = held->startNodeId;
    if (!startNodeId.empty())
        StartRoutine(PlayStartNodeAfterDelay(startNodeId, chapterId, startDelaySeconds));
}

// Parameters of these routines are strings by value: a reference could dangle once the caller has
// returned and the coroutine resumes.
Routine ChapterManager::DeferredProgressUpdate(std::string chapterId) {
    co_await NextFrame();
    UpdateChapterProgress(chapterId, true);
}

Routine ChapterManager::PlayStartNodeAfterDelay(std::string startNodeId, std::string chapterId, float delay) {
    co_await WaitSeconds(delay);
    RunningStory* story = Port<RunningStory>::Get();
    if (startNodeId.empty() || !story)
        co_return;
    // If A is entered and B follows within the delay, A's routine wakes to find B current and
    // stops, so A's start node is not played in B's story.
    if (!chapterId.empty() && chapterId != currentChapterId) {
        LogManager::Log(std::string(ENTRY_LOG_PREFIX) + "延迟播放起始节点已跳过：当前章节已切换 " + chapterId + " -> " +
                        currentChapterId);
        co_return;
    }
    const std::string chapter = chapterId.empty() ? story->ChapterId() : chapterId;
    // Skips only when the start node is both current and marked in this session for the chapter,
    // so that it is not started a second time. Either condition alone still lets it play.
    if (story->CurrentNodeId() == startNodeId && !chapter.empty() &&
        story->IsNodeMarkedInSession(chapter, startNodeId)) {
        LogManager::Log(std::string(ENTRY_LOG_PREFIX) + "跳过重复起始节点播放：chapterId=" + chapter +
                        ", startNodeId=" + startNodeId);
        co_return;
    }
    LogManager::Info(LogTag::General, "{0}延迟 {1}s 后播放起始节点: {2}", ENTRY_LOG_PREFIX, FormatFloat(delay),
                     startNodeId);
    story->PlayNode(startNodeId, true);
}

Routine ChapterManager::ResumeCheckpointAfterDelay(std::string chapterId, float delay) {
    co_await WaitSeconds(delay);
    RunningStory* story = Port<RunningStory>::Get();
    if (!story)
        co_return;
    // A later entry of another chapter owns the story now; resuming this one would write its node into that one.
    if (!chapterId.empty() && chapterId != currentChapterId) {
        LogManager::Log(std::string(ENTRY_LOG_PREFIX) + "延迟续玩检查点已跳过：当前章节已切换 " + chapterId + " -> " +
                        currentChapterId);
        co_return;
    }
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    if (!checkpoints)
        co_return;
    // Keeps the document alive while its raw pointer is in use below.
    const std::shared_ptr<StoryData> held = story->StoryDocument();
    const std::optional<std::string> node = checkpoints->ResolveChapterResumeNodeId(chapterId, held.get());
    if (node && !node->empty())
        checkpoints->LoadCheckpoint(*node);
}

// A missing key and a stored empty string both give nullopt, so callers have one case for "none".
std::optional<std::string> ChapterManager::ReadPersistedLastPlayedChapterId() {
    if (!StorageManager::HasKey(LastPlayedChapterIdStorageKey))
        return std::nullopt;
    std::string id = StorageManager::GetString(LastPlayedChapterIdStorageKey);
    if (id.empty())
        return std::nullopt;
    return id;
}

// An empty id is ignored, so it cannot overwrite the chapter remembered earlier.
void ChapterManager::PersistLastPlayedChapterId(const std::string& chapterId) {
    if (chapterId.empty())
        return;
    StorageManager::SetString(LastPlayedChapterIdStorageKey, chapterId);
    StorageManager::Save();
    LogManager::Info(LogTag::General, "[LastPlayedResume] 已写入上次章节 key={0} id={1} verifyHasKey={2}",
                     LastPlayedChapterIdStorageKey, chapterId, StorageManager::HasKey(LastPlayedChapterIdStorageKey));
}

void ChapterManager::ClearPersistedLastPlayedChapterId() {
    if (!StorageManager::HasKey(LastPlayedChapterIdStorageKey))
        return;
    LogManager::Log("[LastPlayedResume] 清除持久化上次章节 key=LastPlayedChapterId");
    StorageManager::DeleteKey(LastPlayedChapterIdStorageKey);
    StorageManager::Save();
}

void ChapterManager::RecordEnterChapterEvent(const std::string& chapterId) {
    // The ordered type keeps insertion order, so chapterId is written before enterTime.
    nlohmann::ordered_json value;
    value["chapterId"] = chapterId;
    value["enterTime"] = UtcNowRoundTrip();
    DataAnalyticsManager::RecordEvent("EnterChapter", value.dump());
}

}  // namespace Reelplot
