/*
 * Provides the steps for carrying a running story over into another chapter: reading a document
 * that holds the target video node, preloading that target, switching the current chapter id and
 * handing the new document to the handlers. The steps are separate functions;
 * InstallCrossChapterStory does not set the player's own chapter id, which SwitchRunningChapter
 * does.
 */
#include "player/cross_chapter_story.h"

#include "foundation/config_manager.h"
#include "foundation/single_instance.h"
#include "player/handlers/base_node_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/cross_chapter_preload_helper.h"
#include "player/handlers/death_handler.h"
#include "player/node_processing_handler.h"
#include "player/story_document_text.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"

namespace Reelplot {

// Removes the text wherever it occurs, not just at the end: "a.json/b.json" becomes "a/b". Each
// search starts from the front again, so an extension formed by a removal goes too: "x.js.jsonon"
// becomes "x.json", then "x".
std::string WithoutJsonExtensions(std::string path) {
    for (std::size_t at = path.find(".json"); at != std::string::npos; at = path.find(".json"))
        path.erase(at, 5);
    return path;
}

bool HoldsVideoNode(const std::shared_ptr<StoryData>& document, const std::string& nodeId) {
    return document && document->FindNode<VideoNode>(nodeId) != nullptr;
}

// Null covers every failure alike: no config manager, no text, text that gives no document, or a
// document without that video node. A caller that gets a document can rely on the node being
// there.
std::shared_ptr<StoryData> ReadStoryDocumentHolding(const std::string& configFileName, const std::string& fallbackPath,
                                                    const std::string& nodeId) {
    ConfigManager* config = ConfigManager::Instance();
    std::string text;
    if (!config || !config->TryGetConfigFileText(configFileName, text, fallbackPath, false) || text.empty())
        return nullptr;
    std::shared_ptr<StoryData> parsed = ParseStoryDocument(text);
    return HoldsVideoNode(parsed, nodeId) ? parsed : nullptr;
}

void SwitchRunningChapter(StoryPlayer* player, const std::string& chapterId, const std::string& nodeId) {
    // The player, chapter manager and checkpoint manager each hold the current position, so they
    // are changed together; one that is absent is skipped.
    if (player)
        player->currentChapterId = chapterId;
    if (ChapterManager* chapters = ChapterManager::Instance())
        chapters->currentChapterId = chapterId;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance())
        checkpoints->SetCurrentNodeId(chapterId, nodeId);
}

void PreloadCrossChapterTarget(StoryPlayer* player, const std::shared_ptr<StoryData>& document,
                               const std::string& nodeId) {
    // Without a player an empty handle is passed, and the preload is still requested.
    CrossChapterPreloadHelper::PreloadCrossChapterTargetAndFirstVideoSuccessor(
        document, nodeId, player ? player->videoPlaybackHandler : Handle<VideoPlaybackHandler>(),
        CrossChapterPreloadHelper::DefaultMaxDepth);
}

void InstallCrossChapterStory(StoryPlayer& player, GameObject& handlersObject,
                              const std::shared_ptr<StoryData>& document, const ChapterData& chapter) {
    player.storyData = document;
    // Only handlers that were wired take the new document, each keeping its other references.
    for (BaseNodeHandler* handler : handlersObject.GetComponents<BaseNodeHandler>())
        if (handler->storyData || handler->view)
            handler->Initialize(document, handler->view);
    if (player.checkpointHandler)
        player.checkpointHandler->currentChapterId = chapter.chapterId;
    // A death in the new chapter counts there, and goes back to that chapter's checkpoints.
    if (player.deathHandler)
        player.deathHandler->SetCurrentChapterId(chapter.chapterId);
    // Prefers the manager wired to the player and otherwise looks up the single instance; with
    // neither, memories are skipped.
    MemoryManager* memories =
        player.memoryManager ? player.memoryManager.Get() : SingleInstance<MemoryManager>::Find();
    if (memories) {
        memories->SetChapterData(&chapter);
        memories->CollectMemoryNodes(document.get());
    }
}

}  // namespace Reelplot
