#pragma once

#include "engine/base/names.h"

#include <string>

namespace Reelplot::Engine {

/// FFmpeg's words for one of its error codes.
std::string FfmpegErrorText(int code);

/// Quiets FFmpeg's own logging, which would otherwise write to standard error from decoder threads.
void QuietFfmpegLog();

}  // namespace Reelplot::Engine
