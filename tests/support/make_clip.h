#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// How `MakeClip` makes a clip: a moving test picture and a sine tone, encoded by the ffmpeg tool.
struct ClipOptions {
    /// The file's name in the folder; its extension picks the container.
    std::string name = "clip.mp4";
    /// Empty for a clip without picture.
    std::string videoCodec = "libx264";
    std::string pixelFormat = "yuv420p";
    float seconds = 1;
    int width = 160;
    int height = 120;
    int rate = 30;
    /// Empty for a clip without sound.
    std::string audioCodec = "aac";
    /// Negative: as long as the picture.
    float audioSeconds = -1;
    int sampleRate = 48000;
    int channels = 2;
    /// Clockwise degrees (90, 180 or 270) that a player must turn the picture by; MP4 and MOV only.
    int rotation = 0;
    /// More output options, as the tool takes them: {"-bf", "3"}.
    std::vector<std::string> extra;
};

/// Makes the clip in `folder` and returns its path; throws when the tool fails.
std::string MakeClip(const TempFolder& folder, const ClipOptions& options);

/// Runs a program (no shell) and returns what it wrote to standard output; throws when it fails.
std::string RunTool(const std::vector<std::string>& arguments);

/// The luma plane of picture `frame` (in presentation order) of a clip, rotated upright, as the ffmpeg tool decodes
/// it: `width × height` bytes without padding, for the upright size.
std::string ReferenceLuma(const std::string& path, int frame, int width, int height);

}  // namespace Reelplot::Testing
