#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <string>

namespace Reelplot::Engine {

enum class VideoNoticeKind {
    /// The clip is open and its first picture decoded: its facts are known.
    Prepared,
    /// Playing began.
    Started,
    /// A pass of the clip ended: every pass of a loop, and the natural end.
    LoopPointReached,
    /// A new picture is shown.
    FrameReady,
    /// The clip cannot be played; `error` says why.
    Error,
};

struct VideoNotice {
    VideoNoticeKind kind = VideoNoticeKind::Prepared;
    /// For a new picture: its frame number.
    std::int64_t frame = 0;
    std::string error;
};

}  // namespace Reelplot::Engine
