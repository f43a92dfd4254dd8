// Jumps into another chapter's jump point: finding the target chapter's document, making the chapter current,
// installing its story and processing the jump point. At most one such jump runs at a time.

#include "engine/scene/time.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/cross_chapter_story.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/story_data_handler.h"
#include "player/story_document_text.h"
#include "player/story_player.h"
#include "progress/chapter_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

// The conventional path of a chapter's document is this folder followed by the chapter id, without
// an extension.
constexpr std::string_view ChaptersFolder = "GameProduceFiles/Configs/ChaptersData/";
// The timeout message in DelayedCrossChapterRetry spells this number out as text, so the two must
// be changed together.
constexpr float RetryWindowSeconds = 2.5f;
constexpr float RetriggerSeconds = 0.12f;
// Lower bound for the time that one retry pass counts. Even if the clock reports zero, the window
// of 2.5 s closes after about 157 frames.
constexpr float MinimumFrameSeconds = 0.016f;
// Counts passes of a loop and not frames; with 12 passes to a frame the wait spans two frame
// changes.
constexpr int AsyncLoadPasses = 36;
constexpr int AsyncLoadPassesPerFrame = 12;
constexpr int StoryWaitFrames = 60;

// Empty text gives null without reaching the parser, so a load that was never answered and one
// answered with nothing look the same to the caller.
std::shared_ptr<StoryData> ParseStory(const std::string& text) {
    return text.empty() ? nullptr : ParseStoryDocument(text);
}

/// Clears the jump flag when the routine that holds it ends, however it ends, unless it handed the flag on.
class JumpFlagRelease {
public:
    explicit JumpFlagRelease(std::function<void()> release) : release(std::move(release)) {}
    // A copy would clear the flag at its own end while the routine still holds it.
    JumpFlagRelease(const JumpFlagRelease&) = delete;
    JumpFlagRelease& operator=(const JumpFlagRelease&) = delete;
    ~JumpFlagRelease() {
        if (!handedOver && release)
            release();
    }

    // Set by a routine that has started the next one: the flag then belongs to the new routine,
    // which clears it through its own release.
    bool handedOver = false;

private:
    std::function<void()> release;
};

}  // namespace

// An empty path gives no value and a path that ends in a slash gives an empty name; the callers
// here turn both into "" and treat them alike.
std::optional<std::string> NodeRoutingHandler::ExtractConfigFileNameFromPath(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const std::string bare = WithoutJsonExtensions(path);
    const std::size_t slash = bare.rfind('/');
    return slash == std::string::npos ? bare : bare.substr(slash + 1);
}

void NodeRoutingHandler::PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                         const std::string& nodeId) {
    NodeProcessingHandler::PreloadCrossChapterTargetAndFirstVideoSuccessor(data, nodeId);
}

bool NodeRoutingHandler::TryJumpToJumpPointWithTargetChapter(const std::string& jumpPointId,
                                                             const std::string& targetChapterId, bool applyEffects) {
    LogManager::Log(
        [&] {
            return "[CrossChapter] [流程追踪] TryJumpToJumpPointWithTargetChapter 入口: jumpPointId=" + jumpPointId +
                   ", targetChapterId=" + targetChapterId;
        },
        LogTag::StoryPlayer);
    return TryJumpToJumpPointCrossChapter(jumpPointId, applyEffects, targetChapterId);
}

bool NodeRoutingHandler::TryJumpToJumpPointCrossChapter(const std::string& jumpPointId, bool applyEffects,
                                                        const std::string& targetChapterId) {
    // The result says whether the jump point was found or a retry was started, not whether the
    // jump has arrived, since the routines finish on later frames.
    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters) {
        LogManager::LogWarning("[CrossChapter] ChapterManager.Instance 为空，无法进行跨章节跳转", LogTag::StoryPlayer);
        return false;
    }
    // The chapter id names a document file: one that could lead outside the chapters' folder is refused.
    if (!StoryDataHandler::IsSafeChapterId(targetChapterId)) {
        LogManager::LogWarning("[CrossChapter] 目标章节ID含有非法路径字符，放弃跳转: " + targetChapterId,
                               LogTag::StoryPlayer);
        return false;
    }
    // Two jumps at once would both switch the running chapter and install a story, so the later
    // request is dropped and not queued.
    if (_isCrossChapterJumpInProgress) {
        LogManager::LogWarning("[CrossChapter] 已有跨章节跳转进行中，跳过此次跳转 jumpPointId=" + jumpPointId +
                                   " targetChapterId=" + targetChapterId,
                               LogTag::StoryPlayer);
        return false;
    }
    // Asked for before the lookups, so that the document may already be there when they or the
    // retry need it.
    TriggerConfigLoadForTargetChapter(targetChapterId);

    // Comes before the test for an empty chapter list because the conventional path needs only the
    // chapter id and the document's text, not an entry in that list.
    if (!targetChapterId.empty() && JumpToKnownJumpPoint(*chapters, jumpPointId, targetChapterId, applyEffects))
        return true;
    if (chapters->GetAllChapters().empty()) {
        LogManager::LogWarning("[CrossChapter] 章节列表为空，无法跨章节跳转", LogTag::StoryPlayer);
        return false;
    }
    if (targetChapterId.empty()) {
        LogManager::LogWarning("[CrossChapter] 跳转点 '" + jumpPointId +
                                   "' 未配置 targetChapterId，无法进行跨章节跳转。跳转节点应配置 targetChapterId",
                               LogTag::StoryPlayer);
        return false;
    }
    LogManager::Log("[CrossChapter] [流程追踪] 进入 targetChapterId 分支：二次 TryGetJumpPointInChapter 或 "
                    "DelayedCrossChapterRetry",
                    LogTag::StoryPlayer);
    ChapterData* chapter = nullptr;
    std::string targetNodeId;
    // The same lookup as in JumpToKnownJumpPoint, made once more after the conventional path has
    // failed and before the timed retry is started.
    if (chapters->TryGetJumpPointInChapter(targetChapterId, jumpPointId, chapter, targetNodeId) && chapter) {
        if (storyPlayer)
            StartJumpRoutine(*chapter, targetNodeId, applyEffects);
        return true;
    }
    LogManager::Log(
        [&] {
            return "[CrossChapter] [流程追踪] 启动 DelayedCrossChapterRetry（等待缓存就绪）: targetChapterId=" +
                   targetChapterId;
        },
        LogTag::StoryPlayer);
    // Set before the routine starts, so a second request is refused even if the routine gets its
    // first turn later.
    _isCrossChapterJumpInProgress = true;
    StartRoutine(DelayedCrossChapterRetry(targetChapterId, jumpPointId, applyEffects));
    return true;
}

/// The jump point as the chapters already know it, else as the chapter's document at its conventional path holds
/// it; false when neither has it yet.
bool NodeRoutingHandler::JumpToKnownJumpPoint(ChapterManager& chapters, const std::string& jumpPointId,
                                              const std::string& targetChapterId, bool applyEffects) {
    LogManager::Log(
        [&] {
            return "[CrossChapter] [流程追踪] 调用 TryGetJumpPointInChapter: targetChapterId=" + targetChapterId +
                   ", jumpPointId=" + jumpPointId;
        },
        LogTag::StoryPlayer);
    // Both are filled by the lookup. The node id is what the jump goes on with; the jump point id
    // is not needed after this.
    ChapterData* chapter = nullptr;
    std::string targetNodeId;
    if (chapters.TryGetJumpPointInChapter(targetChapterId, jumpPointId, chapter, targetNodeId) && chapter) {
        LogManager::Log(
            "[CrossChapter] [流程追踪] TryGetJumpPointInChapter 命中，启动 JumpToJumpPointCrossChapterRoutine",
            LogTag::StoryPlayer);
        if (storyPlayer)
            StartJumpRoutine(*chapter, targetNodeId, applyEffects);
        return true;
    }
    LogManager::Log("[CrossChapter] [流程追踪] TryGetJumpPointInChapter 未命中，尝试 TryCrossChapterByConventionPath",
                    LogTag::StoryPlayer);
    // Second choice, because it parses the chapter's whole document to find a single node.
    if (TryCrossChapterByConventionPath(targetChapterId, jumpPointId, applyEffects)) {
        LogManager::Log("[CrossChapter] [流程追踪] TryCrossChapterByConventionPath 成功", LogTag::StoryPlayer);
        return true;
    }
    return false;
}

// Returns true in every case, so that a caller can pass the result straight on. The chapter and
// the id are moved into the routine, which then owns them and clears the flag when it ends.
bool NodeRoutingHandler::StartJumpRoutine(ChapterData chapter, std::string nodeId, bool applyEffects) {
    _isCrossChapterJumpInProgress = true;
    StartRoutine(JumpToJumpPointCrossChapterRoutine(std::move(chapter), std::move(nodeId), applyEffects));
    return true;
}

void NodeRoutingHandler::TriggerConfigLoadForTargetChapter(const std::string& targetChapterId) {
    ConfigManager* config = ConfigManager::Instance();
    if (targetChapterId.empty() || !config)
        return;
    const std::string fallbackPath = std::string(ChaptersFolder) + targetChapterId;
    const std::string name = ExtractConfigFileNameFromPath(fallbackPath).value_or("");
    // The callback is empty because nobody waits here; the lookups ask for the document again
    // later. For the id "ch2" the name is "ch2" and the fallback path is the chapters' folder
    // followed by "ch2".
    config->LoadConfigFile(name.empty() ? targetChapterId : name, ConfigTextSourceCallback{}, fallbackPath);
}

bool NodeRoutingHandler::TryCrossChapterByConventionPath(const std::string& targetChapterId,
                                                         const std::string& jumpPointId, bool applyEffects) {
    if (!storyPlayer || targetChapterId.empty() || jumpPointId.empty())
        return false;
    const std::string path = std::string(ChaptersFolder) + targetChapterId;
    std::string name = ExtractConfigFileNameFromPath(path).value_or("");
    if (name.empty())
        name = targetChapterId;
    ConfigManager* config = ConfigManager::Instance();
    std::string text;
    // Does not wait: without text at this moment the answer is false, and DelayedCrossChapterRetry
    // asks again on a later frame.
    if (!config || !config->TryGetConfigFileText(name, text, path, false) || text.empty())
        return false;
    const std::shared_ptr<StoryData> story = ParseStory(text);
    if (!story || story->videoNodes.empty())
        return false;
    // Matches the jump point id and not the node id, and takes the first match if several nodes
    // carry it. A jump point "jp1" on node "n7" leads to a jump to "n7".
    const auto point = std::find_if(story->videoNodes.begin(), story->videoNodes.end(), [&](const VideoNode& node) {
        return node.isJumpPoint && node.jumpPointId == jumpPointId;
    });
    if (point == story->videoNodes.end())
        return false;

    // Built by hand from the id and the path, so the jump works for a chapter that the chapter
    // manager could not resolve. The id also stands in as the chapter's name.
    ChapterData chapter;
    chapter.chapterId = targetChapterId;
    chapter.chapterName = targetChapterId;
    chapter.jsonFilePath = path;
    return StartJumpRoutine(std::move(chapter), point->nodeId, applyEffects);
}

// Repeats both lookups once a frame until one succeeds, the player is gone or the window closes.
// The document is requested again at intervals in between.
Routine NodeRoutingHandler::DelayedCrossChapterRetry(std::string targetChapterId, std::string jumpPointId,
                                                     bool applyEffects) {
    LogManager::Log(
        [&] {
            return "[CrossChapter] [流程追踪] DelayedCrossChapterRetry 协程开始，按时间窗口重试: targetChapterId=" +
                   targetChapterId;
        },
        LogTag::StoryPlayer);
    _isCrossChapterJumpInProgress = true;
    // The release may run when the handler no longer exists, so it goes through a handle that can
    // be tested.
    Handle<NodeRoutingHandler> self(this);
    JumpFlagRelease release([self] {
        if (self)
            self->_isCrossChapterJumpInProgress = false;
    });
    float elapsed = 0;
    // Far above the interval, so the first pass requests the document at once. With steps of 0.016
    // s the next request follows after 8 frames, at 0.128 s.
    float sinceTrigger = 999;
    while (true) {
        if (!storyPlayer)
            co_return;
        if (sinceTrigger >= RetriggerSeconds) {
            TriggerConfigLoadForTargetChapter(targetChapterId);
            sinceTrigger = 0;
        }
        ChapterData* chapter = nullptr;
        std::string nodeId;
        ChapterManager* chapters = ChapterManager::Instance();
        if (chapters && chapters->TryGetJumpPointInChapter(targetChapterId, jumpPointId, chapter, nodeId) && chapter) {
            // Without this the end of the retry would clear the flag while the jump it has just
            // started is still running, and another jump could begin beside it.
            release.handedOver = true;
            StartJumpRoutine(*chapter, nodeId, applyEffects);
            co_return;
        }
        if (TryCrossChapterByConventionPath(targetChapterId, jumpPointId, applyEffects)) {
            release.handedOver = true;
            co_return;
        }
        co_await NextFrame();
        // Unscaled time, so slowing or pausing the game's time scale does not stretch the window.
        const float step = std::max(Engine::Time().unscaledDeltaTime, MinimumFrameSeconds);
        elapsed += step;
        sinceTrigger += step;
        if (elapsed >= RetryWindowSeconds) {
            LogManager::Warning(LogTag::StoryPlayer, "{} 目标章节 '{}' 的跳转点 '{}' 在 {}s 内仍未就绪，放弃跨章节跳转",
                                CrossChapterLogTag, targetChapterId, jumpPointId, "2.5");
            co_return;
        }
    }
}

// Finds the document, switches the chapter, installs the story and processes the node, in that
// order. Unlike the routine in NodeProcessingHandler, it installs the story itself after the
// background load, which only delivers the document.
Routine NodeRoutingHandler::JumpToJumpPointCrossChapterRoutine(ChapterData targetChapter, std::string nodeId,
                                                               bool applyEffects) {
    _isCrossChapterJumpInProgress = true;
    Handle<NodeRoutingHandler> self(this);
    JumpFlagRelease release([self] {
        if (self)
            self->_isCrossChapterJumpInProgress = false;
    });
    if (!storyPlayer || targetChapter.jsonFilePath.empty()) {
        LogManager::LogError("[CrossChapter] 中止: StoryPlayer 为空或章节路径为空", LogTag::StoryPlayer);
        co_return;
    }
    const std::string name = ExtractConfigFileNameFromPath(targetChapter.jsonFilePath).value_or("");
    const std::string fallbackPath = WithoutJsonExtensions(targetChapter.jsonFilePath);
    const bool readable = !name.empty();

    auto found = std::make_shared<FoundChapterDocument>();
    if (readable && ConfigManager::Instance()) {
        found->document = ReadStoryDocumentHolding(name, fallbackPath, nodeId);
        if (!found->document) {
            // One frame's grace for a text that is still arriving, before the background load is
            // tried.
            co_await NextFrame();
            found->document = ReadStoryDocumentHolding(name, fallbackPath, nodeId);
        }
    }
    // May be given a null document; LoadJumpDocumentInBackground and WaitForPlayerToLoad call it
    // again when they have the node.
    PreloadCrossChapterTarget(storyPlayer.Get(), found->document, nodeId);
    if (!storyPlayer)
        co_return;

    const std::string chapterId = targetChapter.chapterId;
    SwitchRunningChapter(storyPlayer.Get(), chapterId, nodeId);
    if (!found->document && readable && ConfigManager::Instance())
        co_await LoadJumpDocumentInBackground(name, fallbackPath, nodeId, found);
    // Tested again because the background load may have let frames pass, in which the player can
    // go away.
    if (!storyPlayer)
        co_return;

    if (found->document)
        InstallCrossChapterStory(*storyPlayer, Object(), found->document, targetChapter);
    else
        co_await WaitForPlayerToLoad(targetChapter.jsonFilePath, nodeId);

    if (storyPlayer && HoldsVideoNode(storyPlayer->storyData, nodeId)) {
        // The jump flag is still set during this call, so a further cross-chapter jump requested
        // from inside it is refused.
        storyPlayer->ProcessNode(nodeId, applyEffects, "JumpToJumpPointCrossChapterRoutine");
        co_return;
    }
    LogManager::LogError("[CrossChapter] 目标节点 " + nodeId + " 在章节 " + chapterId + " 中不存在",
                         LogTag::StoryPlayer);
}

Routine NodeRoutingHandler::LoadJumpDocumentInBackground(std::string name, std::string fallbackPath, std::string nodeId,
                                                         std::shared_ptr<FoundChapterDocument> found) {
    // The separate finished mark lets an empty answer end the wait, which an empty text alone
    // could not show.
    struct PendingText {
        std::string text;
        bool finished = false;
    };
    // Shared with the callback, so an answer that comes after the wait still writes to living
    // memory, though nobody reads it any more.
    auto pending = std::make_shared<PendingText>();
    ConfigManager::Instance()->LoadConfigFile(
        name,
        [pending](const std::string& text, bool) {
            pending->text = text;
            pending->finished = true;
        },
        fallbackPath);
    // Only passes 12 and 24 give up the frame; the others just test the mark again. An answer
    // given during LoadConfigFile itself skips the loop.
    for (int pass = 0; !pending->finished && pass < AsyncLoadPasses; ++pass)
        if (pass > 0 && pass % AsyncLoadPassesPerFrame == 0)
            co_await NextFrame();
    std::shared_ptr<StoryData> loaded = ParseStory(pending->text);
    // The shared document is set only when it holds the node. Otherwise it stays null and the
    // caller lets the player load the chapter.
    if (HoldsVideoNode(loaded, nodeId)) {
        found->document = std::move(loaded);
        PreloadCrossChapterTarget(storyPlayer.Get(), found->document, nodeId);
    }
}

// Needs a live player on entry, which the caller has just tested. It reports nothing back: the
// caller looks at the player's story itself.
Routine NodeRoutingHandler::WaitForPlayerToLoad(std::string jsonFilePath, std::string nodeId) {
    storyPlayer->LoadStoryData(jsonFilePath, true);
    bool timedOut = false;
    // The story is tested before each wait, so one that already holds the node costs no frame; the
    // count goes up in the body.
    for (int frames = 0; storyPlayer && !HoldsVideoNode(storyPlayer->storyData, nodeId);) {
        co_await NextFrame();
        if (++frames >= StoryWaitFrames) {
            // Processing below still looks once more, but nothing is loaded ahead for a late document.
            LogManager::Warning(LogTag::StoryPlayer, "{} 等待 StoryData 超时 帧数={}", CrossChapterLogTag, frames);
            timedOut = true;
            break;
        }
    }
    if (!storyPlayer)
        co_return;
    if (!timedOut && HoldsVideoNode(storyPlayer->storyData, nodeId))
        PreloadCrossChapterTarget(storyPlayer.Get(), storyPlayer->storyData, nodeId);
    // Also reached after a timeout, since the node may have arrived with the last frame. The test
    // guarantees that the lookup below finds the node, so its result is used without a null check.
    if (HoldsVideoNode(storyPlayer->storyData, nodeId)) {
        const VideoNode* target = storyPlayer->storyData->FindNode<VideoNode>(nodeId);
        if (!target->videoClipPath.empty() && LoadManager::Instance())
            co_await NextFrame();
    }
}

}  // namespace Reelplot
