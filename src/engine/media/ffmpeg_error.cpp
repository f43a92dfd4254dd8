#include "engine/media/ffmpeg_error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace Reelplot::Engine {

std::string FfmpegErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

void QuietFfmpegLog() {
    // Broken files are reported through errors and notices; FFmpeg's lines would only repeat them per packet.
    av_log_set_level(AV_LOG_FATAL);
}

}  // namespace Reelplot::Engine
