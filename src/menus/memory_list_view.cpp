/*
 * Builds a grid of memory entries, either from the current chapter's memories and their video
 * nodes or from ready display data, and decides what a tap on each one does. Both ways clear the
 * old entries, make new ones through CreateMemoryItem and then rebuild the layout. A tap on an
 * unlocked entry normally passes through a confirmation dialog to OnMemoryItemClicked, which
 * raises the selection event and asks for playback; a tap on a locked one can only bring up a
 * message.
 */
#include "menus/memory_list_view.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "menus/memory_item_ui.h"
#include "player/story_player.h"
#include "progress/chapter_manager.h"
#include "progress/memory_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/common_dialog.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Reelplot {

namespace {

constexpr std::string_view ChapterIdPrefix = "chapter_";

// An unlocked "First Rain" becomes "MemoryItem_First_Rain_Unlocked"; only spaces are replaced.
std::string EntryName(std::string memoryName, bool unlocked) {
    std::replace(memoryName.begin(), memoryName.end(), ' ', '_');
    return "MemoryItem_" + memoryName + (unlocked ? "_Unlocked" : "_Locked");
}

// With the number "二", "雨巷" becomes "第二章 雨巷", while "第二章 雨巷" comes back unchanged.
std::string ChapterLine(const std::string& number, const std::string& chapterName) {
    // A chapter named with its own number ("第一章 雨巷来信") would otherwise read it twice.
    const std::string prefix = "第" + number + "章";
    return chapterName.starts_with(prefix) ? chapterName : prefix + " " + chapterName;
}

}  // namespace

void MemoryListView::Awake() {
    memoryManager = MemoryManager::Instance();
    InitializeLayout();
}

void MemoryListView::OnEnable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.Add(this, &MemoryListView::HandleMemoryUnlocked);
    // Unlocks are not heard while disabled, so the entries may be out of date. Without a chapter
    // the refresh is skipped, as it would clear entries that came from SetMemoriesData.
    if (currentChapter)
        RefreshMemoryList();
}

void MemoryListView::OnDisable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.RemoveAllOf(this);
}

void MemoryListView::HandleMemoryUnlocked(std::string /*chapterId*/, std::string /*memoryId*/) {
    if (currentChapter)
        RefreshMemoryList();
}

void MemoryListView::InitializeLayout() {
    GridLayoutGroup* grid = gridLayout.Get();
    if (!grid)
        return;
    grid->SetCellSize({itemWidth, itemHeight});
    grid->SetSpacing({itemSpacing, itemSpacing});
    // Makes the grid read the count set next as a number of columns.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columnsCount);
}

void MemoryListView::ClearMemoryItems() {
    for (const Handle<GameObject>& item : memoryItems)
        if (item)
            Destroy(item.Get());
    memoryItems.clear();
}

// Null or empty data just empties the grid. currentChapter is left as it is, so if one is set, the
// next unlock or enabling replaces these entries with that chapter's.
void MemoryListView::SetMemoriesData(const std::vector<MemoryDisplayData>* memories) {
    ClearMemoryItems();
    if (!memories || memories->empty())
        return;
    for (const MemoryDisplayData& memory : *memories)
        CreateMemoryItem(memory.memoryId, memory.memoryName, memory.description, memory.thumbnailPath,
                         memory.isUnlocked, ChapterLine(GetChapterNumber(memory.chapterId), memory.chapterName));
    // Done once after the loop, when all the entries exist, instead of once per entry.
    if (RectTransform* content = contentContainer.Get())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void MemoryListView::CreateMemoryItem(const std::string& memoryId, const std::string& memoryName,
                                      const std::string& description, const std::string& thumbnailPath, bool isUnlocked,
                                      std::string chapterText) {
    if (!itemTemplate) {
        Engine::LogError("【回忆UI】记忆项预制体未设置");
        return;
    }
    RectTransform* content = contentContainer.Get();
    if (!content) {
        Engine::LogError("【回忆UI】内容容器未设置");
        return;
    }
    GameObject& entry = Instantiate(itemTemplate, &content->Object());
    // Recorded right after it is made, so an entry abandoned by one of the returns below is still
    // destroyed by ClearMemoryItems.
    memoryItems.emplace_back(entry);
    entry.SetName(EntryName(memoryName, isUnlocked));
    MemoryItemUI* item = entry.GetComponent<MemoryItemUI>();
    if (!item) {
        Engine::LogError("【回忆UI】记忆项预制体中缺少MemoryItemUI组件: {}", entry.Name());
        return;
    }
    // Ends as the picture at the path, or as defaultMemoryIcon when the path is empty or does not
    // load. If that is null too, SetData logs it and leaves the image alone.
    SpriteRef cover;
    if (thumbnailPath.empty()) {
        Engine::LogWarning("【回忆UI】回忆项 {} 没有指定封面图片路径，使用默认图标", memoryName);
        cover = defaultMemoryIcon;
    } else if (!(cover = BuiltInResources::LoadSprite(thumbnailPath))) {
        Engine::LogWarning("【回忆UI】无法加载封面图片: {}，使用默认图标", thumbnailPath);
        cover = defaultMemoryIcon;
    }
    // RefreshMemoryList passes an empty text and gets the current chapter's line here;
    // SetMemoriesData passes a line per entry, since its entries may belong to different chapters.
    if (chapterText.empty() && currentChapter)
        chapterText = ChapterLine(GetChapterNumber(), currentChapter->chapterName);
    item->SetData(memoryId, memoryName, description, chapterText, cover, isUnlocked);
    Button* button = entry.GetComponent<Button>();
    if (!button) {
        Engine::LogError("【回忆UI】记忆项缺少Button组件: {}", entry.Name());
        return;
    }
    // The click handlers hold a handle and copies of the strings, because a tap may come when the
    // list or the caller's data is gone.
    const Handle<MemoryListView> self(this);
    // Clears what the button already had, so that a tap runs just one of the two handlers below.
    button->onClick.RemoveAll();
    if (isUnlocked)
        button->onClick.Add(this, [self, memoryId, memoryName] {
            if (self)
                self->ShowPlayMemoryConfirmation(memoryId, memoryName);
        });
    else
        button->onClick.Add(this, [self, memoryName] {
            if (self)
                self->ShowLockedMemoryMessage(memoryName);
        });
}

// Returns null without a template or when the template has no CommonDialog; in the second case the
// instance is destroyed again. The dialog is placed under the root object, apart from the entries
// that the grid lays out.
CommonDialog* MemoryListView::MakeDialog() {
    if (!dialogTemplate)
        return nullptr;
    GameObject& instance = Instantiate(dialogTemplate, &Object().Root());
    CommonDialog* dialog = instance.GetComponent<CommonDialog>();
    if (!dialog)
        Destroy(&instance);
    return dialog;
}

void MemoryListView::ShowPlayMemoryConfirmation(const std::string& memoryId, const std::string& memoryName) {
    // The confirm callback reads the id from this field, so it has to be set before the dialog is
    // shown.
    pendingMemoryId = memoryId;
    // With no dialog to ask through, the memory is played at once.
    if (!dialogTemplate) {
        OnMemoryItemClicked(memoryId);
        return;
    }
    CommonDialog* dialog = MakeDialog();
    if (!dialog)
        return;
    // Each question has a dialog of its own, which goes once it is answered.
    const Handle<GameObject> made(dialog->Object());
    const Handle<MemoryListView> self(this);
    dialog->Show(
        [self, made] {
            // The dialog is dealt with before the list is tested, so it goes even when the list no
            // longer exists.
            if (made)
                Destroy(made.Get());
            if (self)
                self->OnMemoryItemClicked(self->pendingMemoryId);
        },
        [made] {
            if (made)
                Destroy(made.Get());
        },
        "是否播放回忆：" + memoryName + "？", "播放回忆", false);
}

void MemoryListView::ShowLockedMemoryMessage(const std::string& memoryName) {
    CommonDialog* dialog = MakeDialog();
    if (!dialog)
        return;
    const Handle<GameObject> made(dialog->Object());
    // Both answers share one closure, as there is nothing to choose.
    const auto dismiss = [made] {
        if (made)
            Destroy(made.Get());
    };
    dialog->Show(dismiss, dismiss, "回忆「" + memoryName + "」尚未解锁，请继续游戏解锁此回忆。", "回忆未解锁", false);
}

void MemoryListView::OnMemoryItemClicked(const std::string& memoryId) {
    // Listeners hear of the selection before playback is requested, and also when there is no
    // manager to play it.
    OnMemorySelected.Raise(memoryId);
    if (MemoryManager* manager = MemoryManager::Instance())
        manager->PlayMemory(memoryId);
}

// Tries the chapter's position in the chapter list first, counted from 1, then the number inside
// the id: an unlisted "chapter_12" gives "十二". An empty id gives "?" and one that matches neither
// way gives "一".
std::string MemoryListView::GetChapterNumber(const std::string& chapterId) {
    if (chapterId.empty())
        return "?";
    if (ChapterManager* chapters = ChapterManager::Instance()) {
        const std::span<ChapterData> all = chapters->GetAllChapters();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].chapterId == chapterId)
                return ConvertToChineseNumber(static_cast<int>(i) + 1);
    }
    if (chapterId.starts_with(ChapterIdPrefix)) {
        const std::string_view digits = std::string_view(chapterId).substr(ChapterIdPrefix.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The number must take up the whole rest of the id: "chapter_3b" stops at the b and is
        // refused, as is a value too large for int.
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            return ConvertToChineseNumber(number);
    }
    return "一";
}

std::string MemoryListView::GetChapterNumber() const {
    return currentChapter ? GetChapterNumber(currentChapter->chapterId) : "?";
}

std::string MemoryListView::ConvertToChineseNumber(int number) {
    static constexpr std::array<const char*, 11> digits{"零", "一", "二", "三", "四", "五",
                                                        "六", "七", "八", "九", "十"};
    // Below zero only a chapter id such as "chapter_-3" leads here; it reads as its decimal digits.
    if (number < 0 || number >= 100)
        return std::to_string(number);
    if (number <= 10)
        return digits[static_cast<std::size_t>(number)];
    // From 11 to 19 the ten has no digit before it: 14 is "十四".
    if (number < 20)
        return std::string("十") + digits[static_cast<std::size_t>(number - 10)];
    // 47 gives "四" + "十" + "七"; 40 has no units and ends at "十", with no "零" after it.
    const int units = number % 10;
    return std::string(digits[static_cast<std::size_t>(number / 10)]) + "十" +
           (units ? digits[static_cast<std::size_t>(units)] : "");
}

// Null when the scene has no StoryPlayer. The player is searched for at each call, so a refresh
// does it once per memory that has nodes.
NodeRef<VideoNode> MemoryListView::FindVideoNodeById(const std::string& nodeId) const {
    const StoryPlayer* player = FindObjectOfType<StoryPlayer>();
    return player ? FindNodeRef<VideoNode>(player->StoryData(), nodeId) : nullptr;
}

// Keeps a copy, so the caller's ChapterData need not live on. Null drops the chapter, and the
// refresh then empties the grid and logs a warning.
void MemoryListView::SetChapterData(const ChapterData* chapter) {
    if (chapter)
        currentChapter = *chapter;
    else
        currentChapter.reset();
    RefreshMemoryList();
}

void MemoryListView::RefreshMemoryList() {
    // Cleared before the checks, so that the early returns leave an empty grid and not the
    // previous chapter's entries.
    ClearMemoryItems();
    MemoryManager* manager = memoryManager.Get();
    if (!currentChapter || !manager) {
        Engine::LogWarning("无法刷新回忆列表：章节数据或回忆管理器为空");
        return;
    }
    if (currentChapter->memories.empty())
        return;
    const std::vector<std::string> unlocked = manager->GetUnlockedMemories();
    for (const auto& [memoryId, nodeIds] : currentChapter->memories) {
        if (nodeIds.empty())
            continue;
        // The first node stands for the whole memory and supplies its name, description and
        // thumbnail. A memory without nodes, or whose first node is not found, gets no entry.
        const NodeRef<VideoNode> node = FindVideoNodeById(nodeIds.front());
        if (!node)
            continue;
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), memoryId) != unlocked.end();
        CreateMemoryItem(memoryId, node->memoryName, node->memoryDescription, node->thumbnailPath, isUnlocked, "");
    }
    if (RectTransform* content = contentContainer.Get())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

}  // namespace Reelplot
