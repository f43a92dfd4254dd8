#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"

#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayer;
class DialogHandler;
class JumpManager;
class MemoryManager;
class ChapterSelectController;
class CheckpointHandler;
class DeathHandler;

/// Turns a story path into the running chapter's document and prepares what hangs on it before the first node
/// plays: variable definitions, stored variable values, the chapter's memories, the jump-point table and the
/// preloading of chapters that jump nodes lead to. Then it picks the node to start from, the chapter's recorded
/// node or else the start node, and plays it unless asked not to.
class StoryDataHandler : public BaseNodeHandler {
public:
    static constexpr std::string_view ChapterDocumentsFolder = "GameProduceFiles/Configs/ChaptersData/";
    /// Attempts, one per frame, to find a jump target chapter's document for its clip preload.
    static constexpr int TargetChapterPreloadAttempts = 90;

    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<DialogHandler> dialog, Handle<JumpManager> jumps, Handle<MemoryManager> memories,
                    Handle<ChapterSelectController> chapterSelect, Handle<CheckpointHandler> checkpoint,
                    Handle<DeathHandler> death);

    /// Replaces the running story with the document at `storyPath` (a path, or the document's own text); every
    /// failure is logged.
    void LoadStoryData(const std::string& storyPath, bool dontAutoPlay);
    /// The preparation of a newly installed document.
    void InitializeStoryData(const std::shared_ptr<StoryData>& data);
    void PreloadTargetChaptersFromJumpNodes(const std::shared_ptr<StoryData>& data);
    static Routine PreloadTargetChapterVideoWhenReady(std::string chapterId, std::string jumpPointId,
                                                      std::string fallbackPath);
    void EnsureVariableListInitialized(const std::shared_ptr<StoryData>& data);
    static std::string ExtractConfigFileNameFromPath(const std::string& path);
    /// The platform's asynchronous document load; absent on this build, it only says so.
    Routine LoadStoryDataAsyncWebGL(std::string storyPath, bool dontAutoPlay);
    void ClearCurrentStoryWithoutStoppingRoutines();

    /// A chapter id names a document file; one that could step outside the chapters' folder is refused.
    static bool IsSafeChapterId(const std::string& chapterId);

    Handle<StoryPlayer> storyPlayer;
    Handle<DialogHandler> dialogHandler;
    Handle<JumpManager> jumpManager;
    Handle<MemoryManager> memoryManager;
    Handle<ChapterSelectController> chapterSelectController;
    Handle<CheckpointHandler> checkpointHandler;
    Handle<DeathHandler> deathHandler;
    RoutineHandle currentLoadRoutine;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    void ClearRunningStory();
    std::shared_ptr<StoryData> FindDocument(const std::string& storyPath, bool dontAutoPlay, bool& loadDeferred);
    std::shared_ptr<StoryData> ReadThroughConfigManager(const std::string& storyPath, bool& gotText);
    void InstallDocument(const std::shared_ptr<StoryData>& document);
    /// Gives every handler of the player the new document.
    void HandDocumentToHandlers(const std::shared_ptr<StoryData>& document);
    void ChooseAndPlayNode(const std::shared_ptr<StoryData>& document, const std::string& previousChapterId,
                           bool dontAutoPlay);
    void PlayBgmNodeAsStart(const std::string& nodeId, bool dontAutoPlay);
    void StartVideoNode(const std::string& nodeId, const std::string& previousChapterId, bool dontAutoPlay);
    void KeepStoredVariableValues(const std::shared_ptr<StoryData>& data);
    void CollectMemories(const std::shared_ptr<StoryData>& data);
    /// The chapter the document belongs to: the one whose document path names it, else the player's.
    std::string ChapterOfDocument(const std::string& storyPath) const;
    static void PreloadJumpPointClips(const std::shared_ptr<StoryData>& target, const std::string& jumpPointId);

    /// The path of the document being installed, for filing its memories under its own chapter.
    std::string loadingStoryPath;
};

}  // namespace Reelplot
