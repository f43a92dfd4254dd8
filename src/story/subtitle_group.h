#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// One timed subtitle line of a clip.
struct SubtitleData {
    /// Clip time in seconds at which the line shows.
    float startTime = 0;
    /// Seconds it stays; it clears at `startTime + duration`.
    float duration = 0;
    std::string text;
    bool autoAdvance = false;
    std::string id;
    bool canSkip = true;
    /// A built-in resource played when the line shows.
    std::string audioPath;

    template <class Fields>
    void Describe(Fields& f) {
        f("startTime", startTime);
        f("duration", duration);
        f("text", text);
        f("autoAdvance", autoAdvance);
        f("id", id);
        f("canSkip", canSkip);
        f("audioPath", audioPath);
    }
};

/// The timed subtitle lines of a clip.
struct SubtitleGroup {
    std::vector<SubtitleData> subtitles;

    template <class Fields>
    void Describe(Fields& f) {
        f("subtitles", subtitles);
    }
};

}  // namespace Reelplot
