/*
 * Looks up the clip a node names, plays it on the `VideoPlayer` that `Start` found on the same
 * object, and starts the node's subtitles whether or not a clip was found.
 */
#include "player/view/video_node_handler.h"

#include "engine/assets/resource_index.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "player/view/subtitle_controller.h"

#include <optional>
#include <string>

namespace Reelplot {

namespace {

constexpr const char* StoryVideosFolder = "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/";

std::optional<VideoClip> BuiltInClip(const std::string& path) {
    const std::optional<std::string> file = Engine::FindResource(path, Engine::ResourceKind::Video);
    // Both a path without a resource and a file that gives no usable clip end as nothing, so the
    // caller can try its next path.
    if (!file)
        return std::nullopt;
    VideoClip clip = VideoClip::FromFile(*file);
    return clip ? std::optional<VideoClip>(std::move(clip)) : std::nullopt;
}

}  // namespace

void VideoNodeHandler::Start() {
    videoPlayer = Object().GetComponent<Engine::VideoPlayer>();
    subtitleController = Object().GetComponent<SubtitleController>();
}

void VideoNodeHandler::HandleVideoNode(const VideoNode* node) {
    if (!node)
        return;
    if (!node->videoClipPath.empty()) {
        std::optional<VideoClip> clip = BuiltInClip(node->videoClipPath);
        // The path is first tried as written, then below the story video folder. If both fail, the
        // player keeps its present clip.
        if (!clip)
            clip = BuiltInClip(StoryVideosFolder + node->videoClipPath);
        // Without a player of its own there is nothing to play the clip on.
        if (clip && videoPlayer) {
            videoPlayer->SetClip(std::move(*clip));
            videoPlayer->Play();
        }
    }
    if (subtitleController)
        subtitleController->StartSubtitles(node->subtitles);
}

}  // namespace Reelplot
