#pragma once

#include "engine/base/handle.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <memory>
#include <string>

namespace Reelplot {

class VideoPlaybackHandler;

/// Gets a jump into another chapter ready: the landing node's clip and the first playable clip after it, searched
/// breadth first along video successors (black-screen and clip-less nodes are passed over, any other kind of node
/// ends its branch).
class CrossChapterPreloadHelper {
public:
    CrossChapterPreloadHelper() = delete;

    /// Every caller searches this deep.
    static constexpr int DefaultMaxDepth = 8;

    static void PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                const std::string& nodeId, int maxDepth);
    /// The same, then the first playable node from the target on (the target included) becomes the video
    /// playback's clip loaded ahead.
    static void PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                const std::string& nodeId,
                                                                Handle<VideoPlaybackHandler> videoPlaybackHandler,
                                                                int maxDepth);
    /// The start node when it is playable, else the first playable node the search meets, else null.
    static const VideoNode* FindFirstPlayableVideoNode(const std::shared_ptr<StoryData>& data,
                                                       const std::string& startNodeId, int maxDepth);

    static bool IsPlayable(const VideoNode& node) { return !node.isBlackScreen && !node.videoClipPath.empty(); }

private:
    struct DepthNode {
        std::string nodeId;
        int depth = 1;
    };

    /// The first playable node after the start node, within `maxDepth` steps.
    static const VideoNode* Search(const StoryData& data, const VideoNode& start, int maxDepth);
};

}  // namespace Reelplot
