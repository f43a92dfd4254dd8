#pragma once

// The run's video players and the streams they let go of. Inside the engine only.

#include "engine/base/handle.h"

#include <memory>
#include <vector>

namespace Reelplot::Engine {

class VideoPlayer;
class VideoStream;

struct VideoPlayerRegistry {
    /// In the order they were made, which is the order they are stepped in.
    std::vector<Handle<VideoPlayer>> players;
    /// Streams of players that stopped or went, silenced; freed in the next frame, outside any of their notices.
    std::vector<std::unique_ptr<VideoStream>> retired;

    ~VideoPlayerRegistry();
};

VideoPlayerRegistry& VideoPlayers();

}  // namespace Reelplot::Engine
