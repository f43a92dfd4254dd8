#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/text/date_format.h"
#include "story/chapter_data.h"
#include "story/ordered_map.h"
#include "story/story_data.h"
#include "story/variable_manager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The player's place in every chapter: the progress cursor (the chapter's current node), the saved checkpoints
/// (a node, a snapshot of the story variables and when it was saved) and the visited nodes. All of it is kept in
/// memory and written as one document, "GameState", after every change; it is read at start, and a chapter resumes
/// by restoring a checkpoint's variables and jumping the running story to its node.
///
/// One persistent instance, added by `GameManagers` or made by `Instance`.
class CheckpointManager : public Component {
public:
    static constexpr std::string_view GameStateKey = "GameState";
    static constexpr std::string_view AccumulativePrefix = "Accumulative_";
    /// How many frames the start-up load waits for the chapter list.
    static constexpr int ChapterListWaitFrames = 120;

    /// One saved checkpoint.
    struct CheckpointData {
        std::string chapterId;
        std::string nodeId;
        /// The snapshot, every value as text, in the order it was taken.
        OrderedMap<std::string> variables;
        /// Local time.
        DateTimeFields saveTime;
    };

    // The document "GameState".
    struct SerializedVariable {
        std::string key;
        std::string value;

        template <class Fields>
        void Describe(Fields& f) {
            f("key", key);
            f("value", value);
        }
    };
    struct SerializedCheckpoint {
        std::string nodeId;
        std::vector<SerializedVariable> variables;
        std::string saveTime;

        template <class Fields>
        void Describe(Fields& f) {
            f("nodeId", nodeId);
            f("variables", variables);
            f("saveTime", saveTime);
        }
    };
    struct SerializedChapter {
        std::string chapterId;
        std::string currentNodeId;
        std::vector<SerializedCheckpoint> checkpoints;
        std::vector<std::string> visitedNodes;

        template <class Fields>
        void Describe(Fields& f) {
            f("chapterId", chapterId);
            f("currentNodeId", currentNodeId);
            f("checkpoints", checkpoints);
            f("visitedNodes", visitedNodes);
        }
    };
    struct GameState {
        std::vector<SerializedChapter> chapters;

        template <class Fields>
        void Describe(Fields& f) {
            f("chapters", chapters);
        }
    };

    /// Declared for listeners; nothing raises it.
    Event<std::string> OnCheckpointCreated;
    /// The node id of a loaded checkpoint.
    Event<std::string> OnCheckpointLoaded;
    /// The node id of a saved checkpoint, or the current chapter's cursor after a plain write.
    Event<std::string> OnCheckpointSaved;

    /// The registered instance, else the one in the scene, else a new persistent one (with a warning).
    static CheckpointManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The cursor.

    void SetCurrentNodeId(const std::string& chapterId, const std::string& nodeId);
    /// A chapter without state is first initialised from its story document.
    std::optional<std::string> GetCurrentNodeId(const std::string& chapterId);
    /// The cursor of the current chapter.
    std::optional<std::string> GetCurrentNodeId();
    void ClearInMemoryChapterStoryCursor(const std::string& chapterId);

    // Checkpoints.

    bool SaveCheckpoint(const std::string& nodeId, const VariableManager::Values* variableState = nullptr);
    bool LoadCheckpoint(const std::string& nodeId);
    std::optional<std::string> GetLastSavedCheckpointId();
    std::optional<std::string> GetLastSavedCheckpointIdForChapter(const std::string& chapterId, const StoryData* story);
    std::optional<std::string> ResolveChapterResumeNodeId(const std::string& chapterId, const StoryData* story);
    /// The typed snapshot of a checkpoint of the current chapter, by bare variable name.
    std::optional<VariableManager::Values> GetSavedVariables(const std::string& nodeId);
    void ClearCheckpoint(const std::string& chapterId, const std::string& nodeId);
    void ClearAllCheckpoints(const std::string& chapterId);
    void ClearAllCheckpoints();
    /// The chapter's checkpoints in first-save order; null for a chapter without any.
    const OrderedMap<CheckpointData>* GetCheckpoints(const std::string& chapterId) const;

    // Visited nodes.

    bool IsNodeVisited(const std::string& chapterId, const std::string& nodeId);
    std::vector<std::string> GetVisitedNodes(const std::string& chapterId);
    void MarkNodeAsVisited(const std::string& chapterId, const std::string& nodeId);

    // The whole state.

    std::optional<std::string> TryInferLastPlayedChapterIdFromLoadedState();
    void InitializeChapterDataFromStoryData(const ChapterData* chapter, const std::shared_ptr<StoryData>& story);
    void EnsureGameStateLoadedFromStorage();
    void LoadGameState();
    void SaveGameState();
    void TryInitializeDefaultState() { InitializeDefaultState(); }

    /// The text of a checkpoint's snapshot value, as a value of the type; nothing when it does not parse.
    static VariableValue ParseVariableValue(const std::string& text, VariableType type);

private:
    using VisitedSet = OrderedMap<bool>;
    /// A chapter part and the values to restore for it, in the order the parts first appeared.
    using RestoreTables = OrderedMap<VariableManager::Values>;

    Routine LoadGameStateWhenChapterListReady();
    bool HoldsAnyState() const { return !currentNodeIds.empty() || !checkpoints.empty(); }
    /// Reads the stored document once the chapter list is there, before anything is initialised or written, so
    /// that nothing replaces the saved progress unread. False while it cannot be read yet.
    bool EnsureStoredStateRead();
    void InitializeDefaultState();
    void ClearMemory();
    void ReadChapterEntry(const SerializedChapter& entry, RestoreTables& restore);
    void GatherRestoreValue(const std::string& chapterId, const SerializedVariable& variable,
                            const VariableManager::Definitions& definitions, RestoreTables& restore);
    void RestoreVariablesWithoutStoredKeys(const RestoreTables& restore);
    GameState BuildGameState(std::span<ChapterData> chapters) const;
    void InitializeChapterData(const ChapterData* chapter);
    void ApplyStoryDataToChapterState(const ChapterData& chapter, const StoryData& story);
    OrderedMap<std::string> TakeSnapshot(const std::string& chapterId, const VariableManager::Values* callerState);
    void RestoreSnapshot(const std::string& chapterId, const CheckpointData& checkpoint);
    bool IsStartNodeOfRunningStory(const std::string& nodeId);
    std::optional<std::string> CurrentChapterIdOrNothing();

    std::map<std::string, std::string> currentNodeIds;
    std::map<std::string, OrderedMap<CheckpointData>> checkpoints;
    std::map<std::string, VisitedSet> visitedNodes;
    bool storedStateRead = false;
    bool duplicate = false;
};

/// The variable name of a snapshot key that holds a value of `chapterId`'s layer: the rest after the chapter id and
/// "_". Nothing for a key of another chapter, an accumulative value or a bare name.
std::optional<std::string> ChapterSnapshotName(std::string_view key, std::string_view chapterId);

/// How a checkpoint's save time is written in "GameState", and read back.
std::string FormatCheckpointTime(const DateTimeFields& time);
std::optional<DateTimeFields> ParseCheckpointTime(std::string_view text);

}  // namespace Reelplot
