/*
 * Decides which chapters may be entered or unlocked, and works out progress and completion.
 * Progress comes from a chapter's story document and the visited nodes kept by CheckpointManager,
 * and is then stored in the chapter list. Finishing a chapter marks its endpoint, sets and saves
 * its progress, and opens the next chapter in the list. Ad and unlock requests go to
 * chapterController; without one they do nothing or answer false, except HasWatchedAd, which then
 * reads storage itself.
 */
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_controller.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/preview_entry.h"
#include "story/variable_manager.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {

std::string ChapterManager::AdWatchedKey(const std::string& chapterId) {
    return "Chapter_" + chapterId + "_AdWatched";
}

// Explicit prerequisites replace the list-order rule, even when all their ids are empty, in which
// case nothing is required. In a list c1, c2, c3 without explicit ones, c3 needs c2 and c1 needs
// nothing.
std::vector<std::string> ChapterManager::GetEffectiveRequiredChapterIds(const ChapterData* chapter) const {
    std::vector<std::string> required;
    if (!chapter || !chapterList)
        return required;
    if (!chapter->requiredChapterIds.empty()) {
        for (const std::string& id : chapter->requiredChapterIds)
            if (!id.empty())
                required.push_back(id);
        return required;
    }
    // Without explicit prerequisites, the chapter before it in list order is the one to finish.
    const std::vector<ChapterData>& chapters = chapterList->chapters;
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        if (chapters[index].chapterId != chapter->chapterId)
            continue;
        if (index > 0 && !chapters[index - 1].chapterId.empty())
            required.push_back(chapters[index - 1].chapterId);
        break;
    }
    return required;
}

// An ad requirement holds apart from the lock: such a chapter stays closed until the ad is
// watched, even if isLocked is false. When the preview's implicit entry gates are in use, both
// tests are skipped.
bool ChapterManager::IsChapterEnterableForStory(const ChapterData* chapter) {
    if (!chapter)
        return false;
    if (PreviewEntry* preview = Port<PreviewEntry>::Get(); preview && preview->UsesImplicitHostedPreviewEntryGates())
        return true;
    if (chapter->requireAd && !HasWatchedAd(chapter->chapterId))
        return false;
    return !chapter->isLocked;
}

bool ChapterManager::HasWatchedAd(const std::string& chapterId) {
    if (chapterId.empty())
        return false;
    if (chapterController)
        return chapterController->HasWatchedAd(chapterId);
    // Only a stored 1 counts as watched; a missing key reads as 0.
    return StorageManager::GetInt(AdWatchedKey(chapterId), 0) == 1;
}

// Stored progress is the cheap answer. Otherwise the document and the visited nodes are consulted,
// which catches an endpoint reached since the last progress update.
bool ChapterManager::IsRequiredChapterSatisfied(const std::string& requiredId) {
    if (requiredId.empty())
        return false;
    if (const ChapterData* required = GetChapter(requiredId); required && required->progress >= 1.0f)
        return true;
    return IsChapterCompleted(requiredId);
}

// Every prerequisite and every variable must hold; a chapter with neither passes. Variables are
// compared as exact text, so a value written "1" does not meet a requirement of "01". Without a
// VariableManager, a chapter with variable conditions counts as not met.
bool ChapterManager::AreChapterUnlockConditionsMetExceptAd(const ChapterData* chapter) {
    if (!chapter)
        return false;
    // Copied first: a completion test may load the list again.
    const std::map<std::string, std::string> requiredVariables = chapter->requiredVariables;
    for (const std::string& required : GetEffectiveRequiredChapterIds(chapter))
        if (!IsRequiredChapterSatisfied(required))
            return false;
    if (requiredVariables.empty())
        return true;
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return false;
    for (const auto& [name, requiredText] : requiredVariables) {
        const VariableValue value = variables->GetVariable(name);
        if (value.IsNothing() || value.Text() != requiredText)
            return false;
    }
    return true;
}

// True only when the ad is the last thing missing. The prerequisites are tested last because they
// may load story documents.
bool ChapterManager::ShouldShowChapterWatchAdOffer(const ChapterData* chapter) {
    return chapter && chapter->requireAd && !HasWatchedAd(chapter->chapterId) &&
           AreChapterUnlockConditionsMetExceptAd(chapter);
}

bool ChapterManager::CanUnlockChapter(const std::string& chapterId) {
    return chapterController && chapterController->CanUnlockChapter(chapterId);
}

void ChapterManager::UnlockChapter(const std::string& chapterId) {
    if (!chapterController)
        return;
    chapterController->UnlockChapter(chapterId);
    LogManager::Log("[Chapter] 解锁章节: " + chapterId);
}

void ChapterManager::MarkChapterAdWatched(const std::string& chapterId) {
    if (!chapterController)
        return;
    chapterController->MarkAdWatched(chapterId);
    LogManager::Log("[Chapter] 章节广告标记完成: " + chapterId);
}

void ChapterManager::ResetChapterAdWatchedStatus(const std::string& chapterId) {
    if (chapterController)
        chapterController->ResetAdWatchedStatus(chapterId);
}

void ChapterManager::ResetAllChapterAdWatchedStatus() {
    if (chapterController)
        chapterController->ResetAllAdWatchedStatus();
}

void ChapterManager::HandleChapterUnlocked(std::string chapterId) {
    if (const ChapterData* chapter = GetChapter(chapterId))
        ToastManager::Show("章节已解锁: " + chapter->chapterName);
}

// A visited endpoint gives 1.0 at once, however many nodes were passed by. Otherwise the result is
// the visited share of video and choice nodes: 2 of 4 video nodes and 0 of 1 choice nodes give 2 /
// 5 = 0.4. Other node kinds do not count, and a document with neither kind gives 0 instead of
// dividing by zero.
float ChapterManager::CalculateChapterProgress(const std::string& chapterId) {
    const ChapterData* chapter = GetChapter(chapterId);
    if (!chapter)
        return 0;
    const std::shared_ptr<StoryData> story = LoadStoryData(chapter->jsonFilePath);
    if (!story)
        return 0;
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    if (!checkpoints)
        return 0;
    int visited = 0;
    for (const VideoNode& node : story->videoNodes) {
        const bool seen = checkpoints->IsNodeVisited(chapterId, node.nodeId);
        if (node.isEndpoint && seen)
            return 1.0f;
        visited += seen ? 1 : 0;
    }
    for (const ChoiceNode& node : story->choiceNodes)
        visited += checkpoints->IsNodeVisited(chapterId, node.nodeId) ? 1 : 0;
    const std::size_t total = story->videoNodes.size() + story->choiceNodes.size();
    return total == 0 ? 0.0f : static_cast<float>(visited) / static_cast<float>(total);
}

void ChapterManager::UpdateChapterProgress(const std::string& chapterId, bool saveAfterUpdate) {
    if (!GetChapter(chapterId))
        return;
    const float progress = CalculateChapterProgress(chapterId);
    // Looked up again: the computation may have loaded the list afresh.
    if (ChapterData* chapter = GetChapter(chapterId))
        chapter->progress = progress;
    if (saveAfterUpdate)
        SaveChapterStatus();
}

// Asks only for a visited endpoint. A document without endpoints can reach a progress of 1.0 with
// all its nodes visited and still not count as completed here.
bool ChapterManager::IsChapterCompleted(const std::string& chapterId) {
    const ChapterData* chapter = GetChapter(chapterId);
    if (!chapter)
        return false;
    const std::shared_ptr<StoryData> story = LoadStoryData(chapter->jsonFilePath);
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    if (!story || !checkpoints)
        return false;
    for (const VideoNode& node : story->videoNodes)
        if (node.isEndpoint && checkpoints->IsNodeVisited(chapterId, node.nodeId))
            return true;
    return false;
}

void ChapterManager::MarkChapterAsCompleted(const std::string& chapterId) {
    ChapterData* chapter = GetChapter(chapterId);
    if (!chapter) {
        LogManager::LogError("找不到章节: " + chapterId);
        return;
    }
    // Without the endpoint among the visited nodes, the next progress update would take the finish back.
    MarkEndpointVisited(*chapter);
    // Marking the endpoint loads a document, which may replace the list, so the pointer is fetched
    // anew before it is written through.
    if ((chapter = GetChapter(chapterId)) == nullptr)
        return;
    chapter->progress = 1.0f;
    SaveChapterStatus();
    UnlockNextChapterAfter(chapterId);
}

// Marks only the node under the chapter's cursor, and only if it is an endpoint: with several
// endpoints, just the one the player stands on is recorded. The visited test spares a needless
// write of the game state.
void ChapterManager::MarkEndpointVisited(const ChapterData& chapter) {
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    const std::shared_ptr<StoryData> story = LoadStoryData(chapter.jsonFilePath);
    if (!checkpoints || !story)
        return;
    const std::string chapterId = chapter.chapterId;
    const std::optional<std::string> cursor = checkpoints->GetCurrentNodeId(chapterId);
    if (!cursor)
        return;
    const VideoNode* node = story->FindNode<VideoNode>(*cursor);
    if (node && node->isEndpoint && !checkpoints->IsNodeVisited(chapterId, *cursor))
        checkpoints->MarkNodeAsVisited(chapterId, *cursor);
}

void ChapterManager::UnlockNextChapterAfter(const std::string& chapterId) {
    ChapterData* next = GetNextChapter(chapterId);
    if (!next || !next->isLocked)
        return;
    // The lock is opened before the event, so a listener that looks at the chapter finds it
    // unlocked. The id is copied and next is not used after the event, because a listener may
    // cause the list to be loaded again.
    next->isLocked = false;
    const std::string nextId = next->chapterId;
    OnChapterUnlocked.Raise(nextId);
    SaveChapterStatus();
}

}  // namespace Reelplot
