/*
 * Sets up a video node's defaults and answers what it displays and whether its conditions hold.
 */
#include "story/video_node.h"

#include "story/node_conditions.h"

namespace Reelplot {

VideoNode::VideoNode() {
    Initialize();
    title = "视频节点";
}

void VideoNode::Initialize() {
    BaseNode::Initialize();
    // Assigning a fresh slice resets every content field at once, including ones added later, and
    // leaves VideoNodeShowcase alone.
    static_cast<VideoNodeContent&>(*this) = VideoNodeContent{};
}

VideoNodeDisplayType VideoNode::GetActualDisplayType() const {
    switch (displayType) {
    case VideoNodeDisplayType::Image: return VideoNodeDisplayType::Image;
    case VideoNodeDisplayType::Auto:
        return videoClipPath.empty() && !imagePath.empty() ? VideoNodeDisplayType::Image : VideoNodeDisplayType::Video;
    default: return VideoNodeDisplayType::Video;
    }
}

bool VideoNode::CheckConditions(VariableManager* variableManager) const {
    return AllConditionsHold(conditions, variableManager);
}

}  // namespace Reelplot
