/*
 * Lists the story's checkpoints for the current chapter and holds the story paused while the list
 * is open. Each opening pauses the player and rebuilds the list; closing resumes it unless a
 * checkpoint was confirmed. The order comes from walking the story graph, with the node ids
 * deciding between checkpoints that do not reach each other. The comparison and the item setup
 * read the remembered player without searching for it, so RefreshCheckpoints has to find it first.
 */
#include "menus/simple_checkpoint_view.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "menus/checkpoint_item.h"
#include "player/story_player.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// Opening, closing, and the list of checkpoints in the order of the story graph.

namespace Reelplot {

namespace {

// Accepts only a text that is a number as a whole: "12" gives 12, while "12a", an empty text and a
// value beyond 32 bits give nothing. The plus sign is skipped by hand because from_chars does not
// take one.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

/// Children that are not on their way out: the list just emptied still holds them until the frame ends.
int LiveChildCount(const GameObject& parent) {
    int count = 0;
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (!parent.Child(i).IsMarkedForDestruction())
            ++count;
    return count;
}

/// Whether `target` is reached from `from` along video nodes, expanding each node once.
bool Reaches(const StoryData& story, const std::string& from, const std::string& target, std::set<std::string>& seen) {
    // The story may loop back on itself; without the set the recursion would not end.
    if (!seen.insert(from).second)
        return false;
    const VideoNode* node = story.FindNode<VideoNode>(from);
    if (!node)
        return false;
    // Direct successors are compared before any of them is entered, which spares a deep walk when
    // the target is next door. The target is matched by id alone.
    for (const std::string& next : node->nextNodeIds)
        if (next == target)
            return true;
    for (const std::string& next : node->nextNodeIds)
        if (Reaches(story, next, target, seen))
            return true;
    return false;
}

}  // namespace

StoryPlayer* SimpleCheckpointView::FindStoryPlayer() {
    // Searches again once the remembered player is gone.
    if (!_storyPlayer)
        _storyPlayer = FindObjectOfType<StoryPlayer>();
    return _storyPlayer.Get();
}

void SimpleCheckpointView::OnEnable() {
    if (StoryPlayer* player = FindStoryPlayer())
        player->PauseStory();
    RefreshCheckpoints();
}

void SimpleCheckpointView::Start() {
    // The first opening has already built the list in OnEnable, and this builds it again. The old
    // entries still hang on the parent at this point, which is why the item index counts live
    // children only.
    RefreshCheckpoints();
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &SimpleCheckpointView::OnCloseButtonClicked);
}

void SimpleCheckpointView::OnDisable() {
    // After a confirmed checkpoint the story is not resumed from here. The flag is cleared below,
    // so the next plain close resumes again.
    if (StoryPlayer* player = _storyPlayer.Get(); player && !userConfirmedCheckpoint)
        player->ResumeStory();
    userConfirmedCheckpoint = false;
}

void SimpleCheckpointView::OnCloseButtonClicked() {
    // Switching the object off runs OnDisable, and that is what resumes the story.
    Object().SetActive(false);
}

void SimpleCheckpointView::RefreshCheckpoints() {
    RectTransform* content = contentParent.Get();
    // The old entries go before the checks below, so without a story or a current chapter the list
    // ends up empty rather than stale.
    if (content)
        for (int i = content->Object().ChildCount() - 1; i >= 0; --i)
            Destroy(&content->Object().Child(i));
    StoryPlayer* player = FindStoryPlayer();
    const std::shared_ptr<StoryData> story = player ? player->StoryData() : nullptr;
    ChapterManager* chapters = ChapterManager::Instance();
    const ChapterData* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
    if (!story || !chapter)
        return;
    std::vector<NodeRef<VideoNode>> checkpoints;
    for (VideoNode& node : story->videoNodes)
        if (node.IsCheckpoint())
            checkpoints.emplace_back(story, &node);
    // An insertion sort: the comparison is no strict ordering (two checkpoints may reach each other), and this one
    // stays within the list and ends whatever it answers.
    for (std::size_t i = 1; i < checkpoints.size(); ++i)
        for (std::size_t j = i; j > 0 && CompareCheckpoints(*checkpoints[j - 1], *checkpoints[j]) > 0; --j)
            std::swap(checkpoints[j - 1], checkpoints[j]);
    const std::string chapterId = chapter->chapterId;
    for (const NodeRef<VideoNode>& node : checkpoints)
        CreateCheckpointItem(node, chapterId);
}

// The start node comes first, then whichever node leads to the other, then the smaller number,
// then text order. On separate branches "9" precedes "10", which text order would reverse. Two
// checkpoints that reach each other give -1 whichever is passed first, so the sort leaves them as
// they stand.
int SimpleCheckpointView::CompareCheckpoints(const VideoNode& a, const VideoNode& b) {
    const StoryPlayer* player = _storyPlayer.Get();
    const std::string startNodeId = player && player->StoryData() ? player->StoryData()->startNodeId : "";
    if (a.nodeId == startNodeId)
        return -1;
    if (b.nodeId == startNodeId)
        return 1;
    if (IsNodeBefore(a.nodeId, b.nodeId))
        return -1;
    if (IsNodeBefore(b.nodeId, a.nodeId))
        return 1;
    const std::optional<std::int32_t> first = ParseInt32(a.nodeId);
    const std::optional<std::int32_t> second = ParseInt32(b.nodeId);
    if (first && second)
        return *first < *second ? -1 : (*first > *second ? 1 : 0);
    return a.nodeId.compare(b.nodeId);
}

// Nodes between the two count as well: with 1 leading to 5 and 5 to 3, node 1 is before 3. Each
// call may walk the whole graph with a fresh set, and one comparison can make two calls.
bool SimpleCheckpointView::IsNodeBefore(const std::string& nodeIdA, const std::string& nodeIdB) {
    const StoryPlayer* player = _storyPlayer.Get();
    const std::shared_ptr<StoryData> story = player ? player->StoryData() : nullptr;
    if (!story)
        return false;
    std::set<std::string> seen;
    return Reaches(*story, nodeIdA, nodeIdB, seen);
}

void SimpleCheckpointView::CreateCheckpointItem(NodeRef<VideoNode> node, const std::string& chapterId) {
    RectTransform* content = contentParent.Get();
    if (!itemTemplate || !content || !node)
        return;
    GameObject& entry = Instantiate(itemTemplate, &content->Object());
    CheckpointItem* item = entry.GetComponent<CheckpointItem>();
    if (!item)
        return;
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    // Without a checkpoint manager each entry shows as locked.
    const bool unlocked = checkpoints && checkpoints->IsNodeVisited(chapterId, node->nodeId);
    const StoryPlayer* player = _storyPlayer.Get();
    const bool current = player && node->nodeId == player->GetCurrentNodeId();
    // The callback is kept by the item and may be called after this view is gone, so it holds a
    // handle and tests it instead of capturing the bare pointer.
    const Handle<SimpleCheckpointView> self(this);
    // The last argument is the entry's index from 0. The new entry is already among the children,
    // hence the minus 1: the third live entry gets 2.
    item->Setup(
        node, unlocked,
        [self](NodeRef<VideoNode> chosen) {
            if (self)
                self->OnCheckpointClicked(std::move(chosen));
        },
        current, LiveChildCount(content->Object()) - 1);
}

}  // namespace Reelplot
