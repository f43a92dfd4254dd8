/*
 * Replays an unlocked memory on the running story, one video node after another. PlayMemory finds
 * the memory, its chapter and the story player, has the story loaded if it lacks the first node,
 * and only then sets the replay state that the other methods share. The player's NodeEnded event
 * leads through HandleReplayedNodeEnded to PlayNextMemoryNode, which moves the index on and raises
 * OnMemoryComplete past the last node. StopCurrentMemory clears the state and tells a shown player
 * to stop.
 */
#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "progress/chapter_manager.h"
#include "progress/memory_manager.h"
#include "progress/memory_screen.h"
#include "progress/running_story.h"

namespace Reelplot {

// The document is asked for on each call, since loading a story can replace it. No document and no
// video node of that id both give false.
bool MemoryManager::StoryHoldsVideoNode(RunningStory& story, const std::string& nodeId) {
    const std::shared_ptr<StoryData> document = story.StoryDocument();
    return document && document->FindNode<VideoNode>(nodeId) != nullptr;
}

RunningStory* MemoryManager::EnsureStoryPlayerInstance() {
    if (RunningStory* story = Port<RunningStory>::Get())
        return story;
    if (storyPlayerTemplate) {
        GameObject& copy = Instantiate(storyPlayerTemplate);
        DontDestroyOnLoad(copy);
        // The port is read again because the copy connects itself while it is instantiated.
        if (RunningStory* story = Port<RunningStory>::Get())
            return story;
    }
    LogManager::LogError("【记忆系统】找不到StoryPlayer：请在场景中放置StoryPlayer，或设置storyPlayerTemplate");
    return nullptr;
}

void MemoryManager::EnsureVideoPlayerVisible(RunningStory& story) {
    story.ShowVideoSurface();
}

void MemoryManager::ClearReplayState() {
    currentMemoryId.clear();
    currentMemoryNodes.clear();
    currentMemoryNodeIndex = -1;
    isPlayingMemory = false;
}

bool MemoryManager::StartMemoryNode(RunningStory& story, const std::string& nodeId) {
    // The memory handler plays the node it hears of; jumping there as well would apply its effects twice.
    if (OnMemoryNodeChanged.HasListeners())
        OnMemoryNodeChanged.Raise(nodeId);
    else
        story.JumpToNode(nodeId, true, false);
    // The listener or the jump may run code that disconnects the player, so the port is asked
    // again instead of using `story`.
    if (RunningStory* held = Port<RunningStory>::Get())
        EnsureVideoPlayerVisible(*held);
    return true;
}

void MemoryManager::ListenForReplayedNodeEnds(RunningStory& story) {
    // Removing first keeps a single subscription however many memories are played in a row, so one
    // node's end is handled once.
    story.NodeEnded().Remove(this, &MemoryManager::HandleReplayedNodeEnded);
    story.NodeEnded().Add(this, &MemoryManager::HandleReplayedNodeEnded);
}

void MemoryManager::HandleReplayedNodeEnded(std::string nodeId) {
    // Only the end of the node at the index moves the replay on. With nodes a, b, c and index 1,
    // the end of b leads to c, while a late end of a is ignored.
    if (!IsPlayingMemory() || currentMemoryNodeIndex < 0 ||
        currentMemoryNodeIndex >= static_cast<int>(currentMemoryNodes.size()) ||
        currentMemoryNodes[static_cast<std::size_t>(currentMemoryNodeIndex)] != nodeId)
        return;
    PlayNextMemoryNode();
}

bool MemoryManager::PlayMemory(const std::string& memoryId) {
    if (!IsMemoryUnlocked(memoryId)) {
        LogManager::LogWarning("【记忆系统】尝试播放未解锁的回忆: " + memoryId);
        return false;
    }
    const MemoryData* memory = GetMemoryData(memoryId);
    if (!memory || memory->nodeIds.empty()) {
        LogManager::LogError("【记忆系统】无法找到回忆数据或回忆没有节点: " + memoryId);
        return false;
    }
    ChapterManager* chapters = ChapterManager::Instance();
    const ChapterData* chapter = chapters ? chapters->GetChapter(memory->chapterId) : nullptr;
    if (!chapter) {
        LogManager::LogError("【记忆系统】无法找到回忆所属的章节: " + memory->chapterId);
        return false;
    }
    // Path and node ids are copied because `memory` and `chapter` point into data that showing or
    // loading the story may rebuild.
    const std::string storyPath = chapter->jsonFilePath;
    const std::vector<std::string> nodes = memory->nodeIds;

    RunningStory* story = EnsureStoryPlayerInstance();
    if (!story) {
        LogManager::LogError("【记忆系统】无法找到或创建StoryPlayer实例");
        return false;
    }
    if (!story->IsShown())
        story->Show();
    if (MemoryScreen* screen = Port<MemoryScreen>::Get(); screen && screen->IsScreenActive())
        screen->CloseMemoryUI();
    // Without playing the story's saved node: that would play, and keep as the player's progress, a node of the
    // chapter before the replay has begun; the replay plays its own first node right after.
    if (!StoryHoldsVideoNode(*story, nodes.front()))
        story->LoadStoryData(storyPath, true);
    // Loading a story hands the chapter over anew, which ends any replay: this one begins only now.
    if ((story = Port<RunningStory>::Get()) == nullptr || !StoryHoldsVideoNode(*story, nodes.front())) {
        LogManager::LogError("【记忆系统】在故事数据中找不到节点: " + nodes.front());
        // The load may already have replaced the story under an earlier replay, so that one ends
        // here too. The failures further up return before the story is touched and leave a running
        // replay as it is.
        ClearReplayState();
        return false;
    }
    // The state is complete before the first node starts, because listeners called from
    // StartMemoryNode may ask for it and the node's end is checked against the index.
    currentMemoryId = memoryId;
    currentMemoryNodes = nodes;
    currentMemoryNodeIndex = 0;
    isPlayingMemory = true;
    ListenForReplayedNodeEnds(*story);
    return StartMemoryNode(*story, nodes.front());
}

bool MemoryManager::PlayNextMemoryNode() {
    if (currentMemoryNodes.empty()) {
        LogManager::LogWarning("【记忆播放完毕】没有可播放的记忆节点");
        return false;
    }
    // A node the story lacks is logged and passed over: with a, b, c at index 0 and b missing, the
    // index goes to 1, then 2, and c starts.
    while (true) {
        ++currentMemoryNodeIndex;
        if (currentMemoryNodeIndex >= static_cast<int>(currentMemoryNodes.size())) {
            // The state is not cleared here. The index now equals the node count, so the range
            // check in HandleReplayedNodeEnded drops further ends until StopCurrentMemory or a new
            // replay.
            OnMemoryComplete.Raise(currentMemoryId);
            return false;
        }
        RunningStory* story = EnsureStoryPlayerInstance();
        if (!story) {
            LogManager::LogError("【记忆系统】无法找到或创建StoryPlayer实例");
            return false;
        }
        if (!story->IsShown())
            story->Show();
        // A copy, since a listener that stops the memory clears the vector while the id is still
        // in use.
        const std::string nodeId = currentMemoryNodes[static_cast<std::size_t>(currentMemoryNodeIndex)];
        if (StoryHoldsVideoNode(*story, nodeId))
            return StartMemoryNode(*story, nodeId);
        LogManager::LogError("【记忆系统】在故事数据中找不到下一个节点: " + nodeId);
    }
}

void MemoryManager::StopCurrentMemory() {
    if (currentMemoryId.empty())
        return;
    // Cleared before the player is looked up, so the replay ends even without a shown player. A
    // subscription left there then does nothing, because its handler checks IsPlayingMemory.
    ClearReplayState();
    RunningStory* story = Port<RunningStory>::Get();
    if (!story || !story->IsShown()) {
        LogManager::LogWarning("【记忆系统】StoryPlayer实例不可用，无法通知其停止播放");
        return;
    }
    story->NodeEnded().Remove(this, &MemoryManager::HandleReplayedNodeEnded);
    try {
        story->HideVideoSurface();
        story->StopMemory();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("【记忆系统】停止回忆时发生异常: ") + failure.what());
    }
}

}  // namespace Reelplot
