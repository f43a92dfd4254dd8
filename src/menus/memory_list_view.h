#pragma once

#include "engine/base/handle.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "loading/asset.h"
#include "story/chapter_data.h"
#include "story/memory_data.h"
#include "story/story_data.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace Engine

class CommonDialog;
class MemoryManager;

/// The grid of memories inside the memory panel, with the play confirmation, the locked message and the chapter
/// line in Chinese numerals ("第一章 …").
class MemoryListView : public Component {
public:
    // Scene settings.
    Handle<Engine::GridLayoutGroup> gridLayout;
    /// One entry, carrying a `MemoryItemUI` and a button at its root.
    ObjectTemplate itemTemplate;
    Handle<Engine::RectTransform> contentContainer;
    /// A confirm dialog carrying a `CommonDialog`.
    ObjectTemplate dialogTemplate;
    float itemWidth = 400;
    float itemHeight = 300;
    float itemSpacing = 20;
    int columnsCount = 2;
    /// The cover of a memory without one, or whose cover cannot be loaded.
    SpriteRef defaultMemoryIcon;

    /// The memory chosen for replay; nothing in the game listens.
    Event<std::string> OnMemorySelected;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetMemoriesData(const std::vector<MemoryDisplayData>* memories);
    void SetChapterData(const ChapterData* chapter);
    void RefreshMemoryList();
    void ClearMemoryItems();
    void CreateMemoryItem(const std::string& memoryId, const std::string& memoryName, const std::string& description,
                          const std::string& thumbnailPath, bool isUnlocked, std::string chapterText);
    void ShowPlayMemoryConfirmation(const std::string& memoryId, const std::string& memoryName);
    void ShowLockedMemoryMessage(const std::string& memoryName);
    void OnMemoryItemClicked(const std::string& memoryId);
    static std::string GetChapterNumber(const std::string& chapterId);
    std::string GetChapterNumber() const;
    static std::string ConvertToChineseNumber(int number);
    NodeRef<VideoNode> FindVideoNodeById(const std::string& nodeId) const;
    void InitializeLayout();

    const std::vector<Handle<GameObject>>& MemoryItems() const { return memoryItems; }
    const std::string& PendingMemoryId() const { return pendingMemoryId; }

private:
    void HandleMemoryUnlocked(std::string chapterId, std::string memoryId);
    /// An instance of the dialog template under the list view's topmost parent.
    CommonDialog* MakeDialog();

    std::vector<Handle<GameObject>> memoryItems;
    Handle<MemoryManager> memoryManager;
    std::optional<ChapterData> currentChapter;
    std::string pendingMemoryId;
};

}  // namespace Reelplot
