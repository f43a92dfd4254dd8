/*
 * Preloads the video of a node in another chapter and the nearest playable video behind it, so
 * playback can go on after a jump. A breadth-first search over video successors finds the second
 * one, and the overload with a playback handler also registers a clip under its node id. Returned
 * node pointers point into the story data and must not outlive it.
 */
#include "player/handlers/cross_chapter_preload_helper.h"

#include "loading/load_manager.h"
#include "player/video/video_playback_handler.h"

#include <deque>
#include <set>

namespace Reelplot {

// The start node itself is not tested first; its successors count as depth 1 and are tested even
// when maxDepth is 0. For a chain A, B, C of videos starting at A, a maxDepth of 1 looks at B
// alone and 2 also reaches C.
const VideoNode* CrossChapterPreloadHelper::Search(const StoryData& data, const VideoNode& start, int maxDepth) {
    std::deque<DepthNode> queue;
    std::set<std::string> visited;
    for (const std::string& id : start.nextNodeIds)
        if (!id.empty())
            queue.push_back({id, 1});
    while (!queue.empty()) {
        const DepthNode entry = std::move(queue.front());
        queue.pop_front();
        // Skipping ids already seen ends loops in the story graph and keeps the shortest route to
        // each node.
        if (entry.nodeId.empty() || !visited.insert(entry.nodeId).second)
            continue;
        // Any other kind of node (a choice, a card, a hack) waits for the player: what lies behind it is not next.
        const VideoNode* node = data.FindNode<VideoNode>(entry.nodeId);
        if (!node)
            continue;
        if (IsPlayable(*node))
            return node;
        if (entry.depth < maxDepth)
            for (const std::string& id : node->nextNodeIds)
                if (!id.empty())
                    queue.push_back({id, entry.depth + 1});
    }
    return nullptr;
}

void CrossChapterPreloadHelper::PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                                const std::string& nodeId,
                                                                                int maxDepth) {
    LoadManager* loader = LoadManager::Instance();
    if (!data || !loader || nodeId.empty() || data->videoNodes.empty())
        return;
    const VideoNode* target = data->FindNode<VideoNode>(nodeId);
    if (!target)
        return;
    // The target and its successor are requested independently: a target without a clip path is
    // skipped, and the search behind it still runs.
    if (!target->videoClipPath.empty())
        loader->PreloadVideo(target->videoClipPath);
    if (const VideoNode* next = Search(*data, *target, maxDepth))
        loader->PreloadVideo(next->videoClipPath);
}

void CrossChapterPreloadHelper::PreloadCrossChapterTargetAndFirstVideoSuccessor(
    const std::shared_ptr<StoryData>& data, const std::string& nodeId,
    Handle<VideoPlaybackHandler> videoPlaybackHandler, int maxDepth) {
    PreloadCrossChapterTargetAndFirstVideoSuccessor(data, nodeId, maxDepth);
    if (!videoPlaybackHandler)
        return;
    // One clip is registered, not both: the target's own when it is playable, otherwise the first
    // playable one behind it.
    if (const VideoNode* node = FindFirstPlayableVideoNode(data, nodeId, maxDepth))
        videoPlaybackHandler->RegisterPreloadedClipForNode(node->nodeId, node->videoClipPath);
}

const VideoNode* CrossChapterPreloadHelper::FindFirstPlayableVideoNode(const std::shared_ptr<StoryData>& data,
                                                                       const std::string& startNodeId, int maxDepth) {
    if (!data || data->videoNodes.empty() || startNodeId.empty())
        return nullptr;
    const VideoNode* start = data->FindNode<VideoNode>(startNodeId);
    if (!start)
        return nullptr;
    return IsPlayable(*start) ? start : Search(*data, *start, maxDepth);
}

}  // namespace Reelplot
