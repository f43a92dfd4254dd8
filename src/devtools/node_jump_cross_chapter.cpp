/*
 * Carries a jump to a node that may lie in another chapter, as routines that run over several
 * frames and share one CrossChapterJump record. JumpToNodeCrossChapter drives three stages: find
 * the chapter holding the node, load its story, play the node. Each stage writes its result into
 * the record, and the next goes on only if that result is good. The loaded story can start by
 * itself at another node, so the player's current node is compared with the target after loading
 * and again after playing, and forced back when they differ. The rest writes diagnostic logs.
 */
#include "devtools/node_jump_controller.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/jump_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "story/story_data.h"

#include <fmt/format.h>

#include <memory>

namespace Reelplot {

// Shared by pointer between the driving routine and its nested ones, so that it outlives every
// wait. The chapter fields are copies and stay valid if the chapter list is reloaded meanwhile.
struct CrossChapterJump {
    std::string nodeId;
    std::string chapterId;
    std::string chapterName;
    std::string jsonFilePath;
    bool searchAnswered = false;
    // Tells a search that ended without a hit from one that found its chapter; the chapter fields
    // are filled only when this is true.
    bool found = false;
    /// The chapter's story is loaded with the node in it.
    bool loaded = false;
    // Set from the first StartPlaying call. The forced replay in PlayJumpTarget does not change
    // it.
    bool played = false;
    /// A jump node only: the story goes on from it, so landing elsewhere is the jump's own doing.
    bool isJumpNode = false;
};

namespace {

template <class Node>
bool Holds(const StoryData& story, const std::string& nodeId) {
    return story.FindNode<Node>(nodeId) != nullptr;
}

/// The chapter whose story holds the node: the current chapter first, as the chapter manager answers, then the
/// others in list order. The manager itself looks only at the current chapter, so a jump into any other would fail.
void FindChapterHoldingNode(ChapterManager& chapters, const std::string& nodeId,
                            const std::shared_ptr<CrossChapterJump>& jump) {
    // Copies the fields rather than keeping the pointer, because the chapter list may be reloaded
    // before they are used.
    const auto take = [&jump](const ChapterData& chapter) {
        jump->chapterId = chapter.chapterId;
        jump->chapterName = chapter.chapterName;
        jump->jsonFilePath = chapter.jsonFilePath;
        jump->found = true;
    };
    // The result is read right after this call, so the search counts on the callback having run by
    // then. A null chapter means no hit and leaves the record untouched.
    chapters.FindChapterByNodeIdAsync(nodeId,
                                      [&take](ChapterData* chapter) {
                                          if (chapter)
                                              take(*chapter);
                                      },
                                      {});
    // An empty id ends the search here, before any other chapter's story is loaded.
    if (jump->found || nodeId.empty()) {
        jump->searchAnswered = true;
        return;
    }
    std::vector<std::pair<std::string, std::string>> candidates;  // Copied: loading a story may reload the list.
    for (const ChapterData& chapter : chapters.GetAllChapters())
        if (!chapter.jsonFilePath.empty())
            candidates.emplace_back(chapter.chapterId, chapter.jsonFilePath);
    // Stories are loaded one at a time until one holds the node, so a node near the end of the
    // list costs a load for each chapter before it.
    for (const auto& [chapterId, path] : candidates) {
        const std::shared_ptr<StoryData> story = chapters.LoadStoryData(path);
        if (!ChapterManager::NodeExistsInStoryData(story.get(), nodeId))
            continue;
        // Looked up again by id, since the load above may have replaced the list. If the chapter
        // is no longer there, the search goes on with the next candidate.
        if (const ChapterData* chapter = chapters.GetChapter(chapterId)) {
            take(*chapter);
            break;
        }
    }
    // Set without a hit too; the caller then reads `found` to tell the two outcomes apart.
    jump->searchAnswered = true;
}

}  // namespace

// Takes the id by value: the routine goes on in later frames, when the caller's string may be
// gone.
Routine NodeJumpController::JumpToNodeCrossChapter(std::string nodeId) {
    auto jump = std::make_shared<CrossChapterJump>();
    jump->nodeId = nodeId;
    if (ChapterManager* chapters = ChapterManager::Instance())
        FindChapterHoldingNode(*chapters, nodeId, jump);
    else
        jump->searchAnswered = true;
    while (!jump->searchAnswered)
        co_await NextFrame();

    if (!jump->found) {
        ShowStatus("节点 '" + nodeId + "' 在所有章节中都不存在", errorColor);
        LogManager::LogError("[NodeJumpController] 无法找到节点 '" + nodeId + "' 所属的章节");
        co_return;
    }
    co_await LoadJumpChapter(jump);
    // LoadJumpChapter has already shown its own error where it gave up on a timeout or an absent
    // node, so nothing is added here.
    if (!jump->loaded)
        co_return;
    co_await PlayJumpTarget(jump);

    co_await NextFrame();
    co_await WaitSeconds(0.3f);
    // When both attempts to play failed, StartPlaying has put the reason in the status line;
    // returning here keeps it from being overwritten.
    if (!storyPlayer || !jump->played)
        co_return;
    const std::string landed = storyPlayer->currentNodeId;
    // For a video node "a" that ends up on "b", the status is yellow and names "b". If "a" is a
    // pure jump node, landing on "b" is the expected course, so the status is green and names "a".
    if (landed == nodeId || jump->isJumpNode) {
        ShowStatus("成功跳转到章节 '" + jump->chapterName + "' 的节点: " + nodeId, successColor);
    } else {
        ShowStatus("已跳转到节点: " + landed, warningColor);
        if (enableDebugMode)
            LogManager::LogWarning("[NodeJumpController] 实际播放的节点与目标节点不同，可能是跳转逻辑导致的");
    }
    UpdateCurrentNodeDisplay();
}

Routine NodeJumpController::LoadJumpChapter(std::shared_ptr<CrossChapterJump> jump) {
    // The reference stays valid across the waits because the routine holds its own shared pointer
    // to the record.
    const std::string& nodeId = jump->nodeId;
    ShowStatus("正在加载章节: " + jump->chapterName + "...", warningColor);
    if (!storyPlayer || jump->jsonFilePath.empty()) {
        ShowStatus("StoryPlayer未找到或章节数据路径为空", errorColor);
        if (enableDebugMode)
            LogManager::LogError("[NodeJumpController] StoryPlayer为空或章节jsonFilePath为空");
        co_return;
    }

    StartLoadingJumpChapter(*jump);
    co_await WaitFrames(2);
    co_await WaitSeconds(0.3f);

    // The story is tested before the limit, so one that arrives during the last awaited frame
    // still counts. With a limit of 90 the error comes after 90 frames here, on top of the two
    // frames and 0.3 s already waited.
    for (int waited = 0; !(storyPlayer && storyPlayer->storyData); ++waited) {
        if (waited >= maxLoadWaitFrames) {
            ShowStatus("加载章节数据失败（超时）", errorColor);
            LogManager::LogError(fmt::format("[NodeJumpController] 加载章节 '{0}' 的StoryData失败（等待了{1}帧）",
                                             jump->chapterId, waited));
            co_return;
        }
        co_await NextFrame();
    }
    // Gives the loaded story's own start time to act, so that the id read below shows where it
    // took the player.
    co_await WaitFrames(2);
    co_await WaitSeconds(0.3f);
    // The player can go away during any wait, so its handle is tested again before it is used.
    if (!storyPlayer)
        co_return;

    const std::string current = storyPlayer->currentNodeId;
    if (enableDebugMode)
        WarnOfCheckpointMismatch(jump->chapterId);
    // An empty id means that no node has been taken up yet, which is not counted as having moved.
    if (!current.empty() && current != nodeId) {
        if (enableDebugMode)
            LogNodeMovedOnLoad(nodeId, current);
        co_await ForceCurrentNode(jump->chapterId, nodeId);
        if (!storyPlayer)
            co_return;
    }

    // This looks in the story the player now holds, while the earlier search looked in a story
    // loaded through the chapter manager. Both must hold the node before it is played.
    if (!ValidateNodeExists(nodeId)) {
        ShowStatus("加载章节后仍找不到节点 '" + nodeId + "'", errorColor);
        if (enableDebugMode)
            LogMissingNode(jump->chapterId, nodeId);
        co_return;
    }
    storyPlayer->currentChapterId = jump->chapterId;
    co_await WaitFrames(2);
    co_await WaitSeconds(0.2f);
    // PlayJumpTarget dereferences the player and its story without testing them first, so this may
    // be true only when both still exist after the waits.
    jump->loaded = storyPlayer && storyPlayer->storyData;
}

// The loader takes the checkpoint manager's node of the current chapter as the story's node.
void NodeJumpController::StartLoadingJumpChapter(const CrossChapterJump& jump) {
    // Relies on the caller having tested the player. The chapter and the checkpoint must be set
    // before LoadStoryData; otherwise the load would start from the previous chapter or its old
    // node.
    storyPlayer->currentChapterId = jump.chapterId;
    if (ChapterManager* chapters = ChapterManager::Instance())
        chapters->SetEntryChapterContext(jump.chapterId);
    if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
        checkpoints->GetCurrentNodeId(jump.chapterId);
        checkpoints->SetCurrentNodeId(jump.chapterId, jump.nodeId);
    }
    storyPlayer->LoadStoryData(jump.jsonFilePath, true);
}

void NodeJumpController::LogNodeMovedOnLoad(const std::string& nodeId, const std::string& current) const {
    LogManager::LogWarning("[NodeJumpController] ⚠ LoadStoryData异步加载后节点ID已改变！期望: " + nodeId +
                           ", 实际: " + current);
    LogManager::LogWarning("[NodeJumpController] 这可能是LoadStoryDataAsyncWebGL的自动播放逻辑使用了错误的检查点");
    LogManager::LogWarning("[NodeJumpController] 将强制停止当前播放并重新播放目标节点");
}

void NodeJumpController::WarnOfCheckpointMismatch(const std::string& chapterId) const {
    CheckpointManager* manager = CheckpointManager::Instance();
    if (!manager)
        return;
    // An absent checkpoint reads as an empty string. One lookup giving "n7" and the other nothing
    // is therefore a mismatch, while two absent ones agree.
    const std::string withChapter = manager->GetCurrentNodeId(chapterId).value_or("");
    const std::string withoutChapter = manager->GetCurrentNodeId().value_or("");
    if (withChapter == withoutChapter)
        return;
    LogManager::LogWarning("[NodeJumpController] ⚠ 检查点不一致！带章节参数返回: " + withChapter +
                           ", 无参数版本返回: " + withoutChapter);
    LogManager::LogWarning(
        "[NodeJumpController] "
        "这说明GetCurrentChapter()可能返回了错误的章节，导致LoadStoryDataAsyncWebGL读取了错误的检查点");
}

Routine NodeJumpController::PlayJumpTarget(std::shared_ptr<CrossChapterJump> jump) {
    const std::string& nodeId = jump->nodeId;
    // Read only before the first wait below, as the player or its story may be replaced while the
    // routine is suspended.
    const StoryData& story = *storyPlayer->storyData;
    // An id can be in several node lists. One that is both a jump node and a video node is not
    // treated as a pure jump, so landing elsewhere still gives the yellow status.
    jump->isJumpNode = Holds<JumpNode>(story, nodeId) && !Holds<VideoNode>(story, nodeId) &&
                       !Holds<ChoiceNode>(story, nodeId) && !Holds<BGMNode>(story, nodeId) &&
                       !Holds<CardNode>(story, nodeId);
    const std::string current = storyPlayer->currentNodeId;
    if (enableDebugMode) {
        if (!current.empty() && current != nodeId) {
            LogManager::LogWarning("[NodeJumpController] LoadStoryData后节点ID已改变！期望: " + nodeId +
                                   ", 实际: " + current);
            LogManager::LogWarning("[NodeJumpController] 这可能是LoadStoryData的自动播放逻辑导致的");
        }
        ProbeBeforePlay(jump->chapterId, nodeId);
    }

    // Written after the probe, so that the probe reports the checkpoint as it stood before this
    // write.
    if (CheckpointManager* manager = CheckpointManager::Instance())
        manager->SetCurrentNodeId(jump->chapterId, nodeId);
    jump->played = StartPlaying(nodeId);

    co_await NextFrame();
    // The replay is needed only if playing was started and the player then stands on another node
    // a frame later.
    if (!storyPlayer || !jump->played || storyPlayer->currentNodeId == nodeId)
        co_return;
    if (enableDebugMode) {
        LogManager::LogWarning("[NodeJumpController] ⚠ PlayNode后节点ID不匹配！期望: " + nodeId +
                               ", 实际: " + storyPlayer->currentNodeId);
        LogManager::LogWarning(
            "[NodeJumpController] 可能是LoadStoryData的自动播放逻辑覆盖了我们的播放，尝试强制重新播放");
    }
    // Stops the wrong video and resets the current node first, so that the second PlayNode starts
    // from the target's state.
    co_await ForceCurrentNode(jump->chapterId, nodeId);
    if (!storyPlayer)
        co_return;
    co_await NextFrame();
    if (!storyPlayer)
        co_return;
    storyPlayer->PlayNode(nodeId, true);
    co_await NextFrame();
    if (storyPlayer && enableDebugMode && storyPlayer->currentNodeId != nodeId)
        LogRetryMismatch(nodeId);
}

// True means only that one of the two calls returned without a std::exception. Whether the player
// really stands on the node is for the caller to check a frame later.
bool NodeJumpController::StartPlaying(const std::string& nodeId) {
    try {
        storyPlayer->PlayNode(nodeId, true);
        return true;
    } catch (const std::exception& failure) {
        if (enableDebugMode)
            LogManager::LogWarning(std::string("[NodeJumpController] PlayNode失败，尝试使用JumpToNode: ") +
                                   failure.what());
    }
    try {
        storyPlayer->JumpToNode(nodeId, true, true);
        return true;
    } catch (const std::exception& second) {
        ShowStatus(std::string("跳转失败: ") + second.what(), errorColor);
        if (enableDebugMode)
            LogManager::LogError(fmt::format("[NodeJumpController] 跨章节跳转失败: {0}", second.what()));
    }
    return false;
}

// Dereferences the player untested, so the caller must have tested it after its last wait.
void NodeJumpController::LogRetryMismatch(const std::string& nodeId) const {
    const std::string actual = storyPlayer->currentNodeId;
    LogManager::LogWarning("[NodeJumpController] ⚠ 重试后节点ID仍不匹配: " + actual + " (期望: " + nodeId + ")");
    if (!storyPlayer->storyData)
        return;
    if (const VideoNode* video = storyPlayer->storyData->FindNode<VideoNode>(actual))
        LogManager::LogWarning(
            fmt::format("[NodeJumpController] 实际播放节点信息: videoClipPath={0}, isJumpPoint={1}, jumpPointId={2}",
                        video->videoClipPath, video->isJumpPoint, video->jumpPointId));
}

// Both strings are taken by value because the routine may be suspended. It only sets state and
// plays nothing; callers start the node themselves.
Routine NodeJumpController::ForceCurrentNode(std::string chapterId, std::string nodeId) {
    // The extra frame is spent only when a video was playing; otherwise the routine runs through
    // without waiting.
    if (storyPlayer && storyPlayer->view && storyPlayer->view->IsPlaying()) {
        storyPlayer->view->StopVideo();
        co_await NextFrame();
    }
    if (!storyPlayer)
        co_return;
    storyPlayer->currentNodeId = nodeId;
    if (CheckpointManager* manager = CheckpointManager::Instance())
        manager->SetCurrentNodeId(chapterId, nodeId);
}

void NodeJumpController::LogMissingNode(const std::string& chapterId, const std::string& nodeId) const {
    LogManager::LogError("[NodeJumpController] 加载章节 '" + chapterId + "' 后仍找不到节点 '" + nodeId + "'");
    if (!storyPlayer || !storyPlayer->storyData)
        return;
    const StoryData& story = *storyPlayer->storyData;
    LogManager::LogError(
        fmt::format("[NodeJumpController] 详细检查结果: videoNode={0}, choiceNode={1}, ",
                    Holds<VideoNode>(story, nodeId), Holds<ChoiceNode>(story, nodeId)) +
        fmt::format("bgmNode={0}, cardNode={1}, ", Holds<BGMNode>(story, nodeId), Holds<CardNode>(story, nodeId)) +
        fmt::format("jumpNode={0}, tipNode={1}", Holds<JumpNode>(story, nodeId), Holds<TipNode>(story, nodeId)));
    LogManager::LogError(
        fmt::format("[NodeJumpController] 当前StoryData包含节点数: videoNodes={0}, ", story.videoNodes.size()) +
        fmt::format("choiceNodes={0}, ", story.choiceNodes.size()) +
        fmt::format("bgmNodes={0}, ", story.bgmNodes.size()) + fmt::format("cardNodes={0}, ", story.cardNodes.size()) +
        fmt::format("jumpNodes={0}, ", story.jumpNodes.size()) + fmt::format("tipNodes={0}", story.tipNodes.size()));
    if (story.videoNodes.empty())
        return;
    std::vector<std::string> firstIds;
    // Stops at five or at the end of the list, whichever comes first: three video nodes give three
    // ids.
    for (std::size_t index = 0; index < story.videoNodes.size() && index < 5; ++index)
        firstIds.push_back(story.videoNodes[index].nodeId);
    LogManager::LogError("[NodeJumpController] 前5个videoNode ID: " + Engine::Join(firstIds, ", "));
}

void NodeJumpController::ProbeBeforePlay(const std::string& chapterId, const std::string& nodeId) const {
    if (storyPlayer && storyPlayer->jumpHandler && storyPlayer->storyData) {
        // The resolved id serves only for the comparison; the jump still plays the id it was asked
        // for.
        const std::string resolved = storyPlayer->jumpHandler->ProcessJumpLogic(nodeId);
        if (resolved != nodeId) {
            LogManager::LogWarning("[NodeJumpController] ProcessJumpLogic会将节点 '" + nodeId + "' 转换为 '" +
                                   resolved + "'");
            LogManager::LogWarning("[NodeJumpController] 这可能是导致跳转的原因");
        }
    }
    CheckpointManager* manager = CheckpointManager::Instance();
    if (!manager)
        return;
    const std::string withChapter = manager->GetCurrentNodeId(chapterId).value_or("");
    const std::string withoutChapter = manager->GetCurrentNodeId().value_or("");
    // An empty checkpoint cannot divert the jump and is not compared with the target, but it still
    // counts in the comparison of the two lookups below.
    if (!withChapter.empty() && withChapter != nodeId) {
        LogManager::LogWarning("[NodeJumpController] ⚠ 检查点节点ID (" + withChapter + ") 与目标节点ID (" + nodeId +
                               ") 不同");
        LogManager::LogWarning("[NodeJumpController] 这可能导致跳转到检查点节点而不是目标节点");
    }
    if (withChapter != withoutChapter)
        LogManager::LogWarning("[NodeJumpController] ⚠ 检查点不一致！带章节参数: " + withChapter +
                               ", 无参数版本: " + withoutChapter);
}

}  // namespace Reelplot
