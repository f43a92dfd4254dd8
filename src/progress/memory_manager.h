#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "story/chapter_data.h"
#include "story/memory_data.h"
#include "story/ordered_map.h"
#include "story/story_data.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

class RunningStory;

/// Memories: replayable excerpts of a chapter, made of the video nodes that carry the memory flag and one memory
/// id, in the order of the story's video node list. A memory unlocks the first time one of its nodes is played in
/// normal play; unlocked ones are listed on the memory screen and replay on the story player, node by node.
///
/// One persistent instance, found in the scene or made by `Instance`. The memory screen is reached through
/// `Port<MemoryScreen>`, the story player through `Port<RunningStory>`.
class MemoryManager : public Component {
public:
    static constexpr std::string_view UnlockedMemoriesKey = "UnlockedMemories";

    /// The stored document of the unlocked ids, in unlock order.
    struct UnlockedMemoriesData {
        std::vector<std::string> memoryIds;

        template <class Fields>
        void Describe(Fields& f) {
            f("memoryIds", memoryIds);
        }
    };

    /// Copied when no story player is connected; its copy must connect itself as the running story.
    ObjectTemplate storyPlayerTemplate;

    /// The memory id, once the replay passes its last node.
    Event<std::string> OnMemoryComplete;
    /// Each node the replay moves to, once the story holds it. A listener plays that node; without one the manager
    /// jumps the story there itself, so that the node starts once either way.
    Event<std::string> OnMemoryNodeChanged;
    /// The chapter id (empty for none) and the memory id.
    Event<std::string, std::string> OnMemoryUnlocked;

    static MemoryManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    bool IsInitialized() const { return isInitialized; }
    void InitializeMemorySystem();
    void SetChapterData(const ChapterData* chapter);
    void CollectMemoryNodes(const StoryData* story);
    bool UnlockMemory(const std::string& memoryId);
    bool IsMemoryUnlocked(const std::string& memoryId) const;
    std::vector<std::string> GetUnlockedMemories() const { return unlockedMemories; }
    /// Chapter id to that chapter's memories by id.
    OrderedMap<OrderedMap<MemoryData>>& GetAllMemories() { return allMemories; }
    const MemoryData* GetMemoryData(const std::string& memoryId) const;

    bool PlayMemory(const std::string& memoryId);
    bool PlayNextMemoryNode();
    void StopCurrentMemory();
    bool IsPlayingMemory() const { return isPlayingMemory && !currentMemoryId.empty(); }
    const std::string& GetCurrentMemoryId() const { return currentMemoryId; }
    int GetCurrentMemoryNodeCount() const { return static_cast<int>(currentMemoryNodes.size()); }
    int GetCurrentMemoryNodeIndex() const { return currentMemoryNodeIndex; }

    void ShowMemoryUI();
    void HideMemoryUI();

private:
    void LoadUnlockedMemories();
    void SaveUnlockedMemories();
    void UpdateMemoriesUnlockedStatus();
    OrderedMap<MemoryData> ExtractMemoriesFromStory(const std::string& chapterId, const StoryData& story) const;
    static std::shared_ptr<StoryData> LoadStoryData(const std::string& jsonFilePath);
    RunningStory* EnsureStoryPlayerInstance();
    void EnsureVideoPlayerVisible(RunningStory& story);
    bool StartMemoryNode(RunningStory& story, const std::string& nodeId);
    void ListenForReplayedNodeEnds(RunningStory& story);
    void HandleReplayedNodeEnded(std::string nodeId);
    void ClearReplayState();
    static bool StoryHoldsVideoNode(RunningStory& story, const std::string& nodeId);

    OrderedMap<OrderedMap<MemoryData>> allMemories;
    bool isInitialized = false;
    bool isPlayingMemory = false;
    std::optional<ChapterData> currentChapter;
    std::vector<std::string> unlockedMemories;
    std::string currentMemoryId;
    std::vector<std::string> currentMemoryNodes;
    int currentMemoryNodeIndex = -1;
    bool duplicate = false;
};

}  // namespace Reelplot
