#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "story/chapter_data.h"
#include "story/story_data.h"
#include "story/variable_ports.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class ChapterController;
class ConfigManager;

/// Owns the chapters: which exist and in which order, which are locked, how far the player got in each, and whether
/// a chapter's unlock advertisement was watched. It reads "ChapterList" through the configuration manager, merges
/// the saved "ChapterStatus" into it and answers every question about chapters; it also enters chapters, keeps the
/// current and the last played chapter, loads the story variable definitions and caches parsed story documents.
///
/// Placed on the managers' object by `GameManagers`; never created by a look-up. It is the variables' source of the
/// current chapter once the app connects it as `StoryChapterSource`.
class ChapterManager : public Component, public StoryChapterSource {
public:
    static constexpr std::string_view LOG_PREFIX = "[Chapter] ";
    static constexpr std::string_view ENTRY_LOG_PREFIX = "[Entry][Chapter] ";
    static constexpr std::string_view LastPlayedChapterIdStorageKey = "LastPlayedChapterId";
    static constexpr float ConfigReloadDebounceSeconds = 3.0f;
    static constexpr int StoryDataCacheSize = 8;
    /// A chapter's document is awaited this many frames after its asynchronous load gave nothing usable.
    static constexpr int MaxStoryDataWaitFrames = 45;

    /// The chapter being played. Chapter entry sets it; cross-chapter jumps set the field itself.
    std::string currentChapterId;
    std::string chapterListConfigFile = "ChapterList";
    std::string chapterListResourcePath = "GameProduceFiles/Configs/ChapterList";
    std::string variablesConfigFile = "Variables";
    std::string variablesResourcePath = "GameProduceFiles/Configs/Variables/Variables";
    /// Unlocks the first `defaultUnlockChapters` chapters while no status is saved. Also set by the developers'
    /// cheat component.
    bool enableDebugMode = false;
    int defaultUnlockChapters = 3;

    /// Raised when finishing a chapter unlocks the next one.
    Event<std::string> OnChapterUnlocked;
    /// Raised at the end of every chapter-list load that was not refused as re-entrant, whatever its outcome.
    Event<> OnChapterListUpdated;

    ChapterManager();
    ~ChapterManager() override;

    /// The manager in the scene, or null with a warning.
    static ChapterManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // The list and its status.

    /// The list; null until the first load.
    const std::shared_ptr<ChapterList>& GetChapterList() const { return chapterList; }
    void LoadChapterList();
    void LoadChapterStatus();
    void InitializeChapterStatus();
    void SetDefaultUnlockChapters();
    void SaveChapterStatus();
    ChapterController* GetChapterController() const { return chapterController.get(); }

    // Queries. A `ChapterData*` is good until the list is loaded again.

    ChapterData* GetChapter(const std::string& chapterId);
    /// Empty when the list cannot be loaded.
    std::span<ChapterData> GetAllChapters();
    ChapterData* GetNextChapter(const std::string& currentChapterId);
    std::optional<std::string> GetChapterScrollFocusChapterId();
    std::vector<ChapterData*> GetChaptersByIds(const std::vector<std::string>& ids);
    std::vector<ChapterData*> GetChaptersForCollection(const std::string& collectionId);
    ChapterData* GetLastUnlockedChapterInCollection(const std::string& collectionId);

    // Unlocking and entry conditions.

    /// The explicit non-empty prerequisites, else the chapter before it in list order.
    std::vector<std::string> GetEffectiveRequiredChapterIds(const ChapterData* chapter) const;
    bool IsChapterEnterableForStory(const ChapterData* chapter);
    bool AreChapterUnlockConditionsMetExceptAd(const ChapterData* chapter);
    bool IsRequiredChapterSatisfied(const std::string& requiredId);
    bool ShouldShowChapterWatchAdOffer(const ChapterData* chapter);
    bool HasWatchedAd(const std::string& chapterId);
    bool CanUnlockChapter(const std::string& chapterId);
    void UnlockChapter(const std::string& chapterId);
    void MarkChapterAdWatched(const std::string& chapterId);
    void ResetChapterAdWatchedStatus(const std::string& chapterId);
    void ResetAllChapterAdWatchedStatus();
    void HandleChapterUnlocked(std::string chapterId);

    // Progress and completion.

    float CalculateChapterProgress(const std::string& chapterId);
    void UpdateChapterProgress(const std::string& chapterId, bool saveAfterUpdate);
    bool IsChapterCompleted(const std::string& chapterId);
    /// The endpoint handler's call when a chapter reaches its end.
    void MarkChapterAsCompleted(const std::string& chapterId);

    // Configuration documents.

    void HandleExternalConfigReload(const std::string& fileName);
    std::optional<std::string> LoadConfigJson(const std::string& configFile, const std::string& fallbackPath);
    static std::string ResolveConfigKey(const std::string& configFile, const std::string& fallbackPath);
    static std::string ExtractFileNameWithoutExtension(std::string_view path);
    static bool ConfigNameEquals(std::string_view a, std::string_view b);
    void RequestConfigFile(const std::string& key);
    bool IsConfigReady() const;

    // Chapter entry.

    /// Enters a chapter: its gates run within the call, the story follows over the next frames. False when a gate
    /// (or an unknown id) refused the entry.
    bool LoadChapter(const std::string& chapterId, bool forceStartFromStartNode);
    /// The chapter being played, else the default one if it can be entered, else the first unfinished enterable
    /// one, else the last enterable one.
    ChapterData* GetCurrentChapter();
    void SetEntryChapterContext(const std::string& chapterId);
    static std::optional<std::string> ReadPersistedLastPlayedChapterId();
    void PersistLastPlayedChapterId(const std::string& chapterId);
    static void ClearPersistedLastPlayedChapterId();
    void RecordEnterChapterEvent(const std::string& chapterId);
    void InitializeAllChapterVariables();

    // The story document cache.

    /// The document now, from the cache or parsed; null or without video nodes when it cannot be had.
    std::shared_ptr<StoryData> LoadStoryData(const std::string& jsonFilePath);
    std::shared_ptr<StoryData> TryGetCachedStoryData(const std::string& jsonFilePath) const;
    void AddToStoryDataCache(const std::string& jsonFilePath, std::shared_ptr<StoryData> data);
    void RemoveStoryDataCache(const std::string& jsonFilePath);
    /// Not null, with at least one video node.
    static bool HasValidVideoNodes(const StoryData* storyData);
    static bool HasValidVideoNodes(const std::shared_ptr<StoryData>& storyData) {
        return HasValidVideoNodes(storyData.get());
    }

    // Finding nodes and jump points.

    /// Calls one of the two before returning: only the current chapter is searched.
    void FindChapterByNodeIdAsync(const std::string& nodeId, const std::function<void(ChapterData*)>& onFound,
                                  const std::function<void()>& onNotFound);
    static bool NodeExistsInStoryData(const StoryData* storyData, const std::string& nodeId);
    bool TryGetJumpPointInChapter(const std::string& chapterId, const std::string& jumpPointId, ChapterData*& chapter,
                                  std::string& targetNodeId);

    // The variables' view of the chapters.

    std::optional<std::string> CurrentChapterId() override;
    std::vector<std::string> ChapterIds() override;

private:
    struct EntryState;
    /// Keeps `isReloadingChapterList` set for one load.
    struct ReloadGuard;

    // Start-up.
    Routine StartupRoutine();
    void CreateChapterController();

    // The list.
    bool HasChapters() const { return chapterList && !chapterList->chapters.empty(); }
    void EnsureChapterListLoaded(std::string_view caller);
    void ApplyLoadedChapterListText(const std::string& text, bool hadChapters, bool& createdEmpty);
    void KeepOrReplaceWithEmpty(bool hadChapters, std::string_view keepWarning, std::string_view emptyError,
                                bool& createdEmpty);
    static void NormalizeChapterPaths(ChapterList& list);
    void LogRawChapterStates(const std::string& text) const;
    void LogChapterStates(std::string_view heading) const;
    bool TryLoadChapterStatusFromStorage();
    void LogStatusMerge(const ChapterData& chapter, bool wasLocked, bool hasSavedEntry, bool satisfied) const;
    static std::string AdWatchedKey(const std::string& chapterId);
    void UnlockNextChapterAfter(const std::string& chapterId);
    void MarkEndpointVisited(const ChapterData& chapter);

    // Entry.
    bool PassesEntryGates(const ChapterData& chapter, const std::string& chapterId);
    Routine EntryRoutine(std::shared_ptr<EntryState> entry);
    Routine LoadStoryDataAsync(std::string path, std::shared_ptr<std::shared_ptr<StoryData>> result);
    Routine AwaitUsableStoryData(std::shared_ptr<EntryState> entry);
    void StartEnteredChapter(const std::shared_ptr<EntryState>& entry);
    Routine DeferredProgressUpdate(std::string chapterId);
    Routine PlayStartNodeAfterDelay(std::string startNodeId, std::string chapterId, float delay);
    Routine ResumeCheckpointAfterDelay(std::string chapterId, float delay);
    void CacheUsableOrForget(const std::string& path, const std::shared_ptr<StoryData>& data);

    // Variables.
    void CollectVariableDefinitions(std::vector<VariableData>& definitions);

    std::shared_ptr<ChapterList> chapterList;
    std::unique_ptr<ChapterController> chapterController;
    Handle<ConfigManager> configManager;
    /// Configuration keys whose refresh is in flight.
    std::set<std::string> pendingConfigRequests;
    bool isReloadingChapterList = false;
    bool isInitializingVariables = false;
    float lastChapterListReloadTime = -999;
    float lastVariablesReloadTime = -999;
    std::map<std::string, std::shared_ptr<StoryData>> storyDataCache;
    /// The cached paths, oldest addition first.
    std::vector<std::string> storyDataCacheKeys;
    bool duplicate = false;
};

}  // namespace Reelplot
