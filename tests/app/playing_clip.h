#pragma once

#include "engine/media/video_clip.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>

namespace Reelplot::Testing {

/// A looping 16:9 clip of three seconds, silent, prepared and playing on the in-play screen.
inline void PlayClipOn(StoryPlayerView& view, EngineRun& run, const TempFolder& folder) {
    view.InitializeVideoPlayer();
    const std::string path = MakeClip(folder, {.seconds = 3, .width = 640, .height = 360});
    view.LoadVideoClip(std::make_shared<const Engine::VideoClip>(Engine::VideoClip::FromFile(path)), true, 0);
    view.PrepareVideo();
    for (int frame = 0; frame < 300 && !view.IsPrepared(); ++frame)
        run.Frames(1);
    view.PlayVideo();
}

}  // namespace Reelplot::Testing
