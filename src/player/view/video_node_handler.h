#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "story/video_node.h"

namespace Reelplot {

namespace Engine {
class VideoPlayer;
}  // namespace Engine

class SubtitleController;

/// Plays one node's clip on the video player of its own object and starts the node's subtitles there: the small way
/// of showing a node outside the story player.
class VideoNodeHandler : public Component {
public:
    Handle<Engine::VideoPlayer> videoPlayer;
    Handle<SubtitleController> subtitleController;

    void Start() override;
    void HandleVideoNode(const VideoNode* node);
};

}  // namespace Reelplot
