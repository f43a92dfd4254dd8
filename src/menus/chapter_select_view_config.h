#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// What plays behind the chapter selection: its looping video and its music, with their volumes, scale and fades.
/// Read once from the document "ChapterSelectViewConfig"; a key that a present document lacks reads as empty, false
/// or 0, not as the default below.
struct ChapterSelectViewConfig {
    static constexpr std::string_view CONFIG_FILE_NAME = "ChapterSelectViewConfig";
    static constexpr std::string_view CONFIG_RESOURCE_PATH = "GameProduceFiles/Configs/ChapterSelectViewConfig";
    static constexpr std::string_view CONFIG_PATH = "GameProduceFiles/Configs/ChapterSelectViewConfig.json";

    /// Empty: no backdrop video, its container is hidden.
    std::optional<std::string> backgroundVideoName;
    bool loopBackgroundVideo = true;
    float backgroundVideoVolume = 1;
    /// Kept, with no effect on the screen.
    int backgroundVideoScaleMode = 1;
    float backgroundVideoScale = 1;
    /// Empty: no music.
    std::optional<std::string> backgroundMusicName;
    bool loopBackgroundMusic = true;
    float backgroundMusicVolume = 0.5f;
    /// 0 or less: the music starts at its full volume.
    float backgroundMusicFadeInTime = 1;
    float backgroundMusicFadeOutTime = 1;

    /// From the configuration manager, else the built-in copy, else the defaults; never fails.
    static ChapterSelectViewConfig LoadFromJson();
    /// The document's text read by its rules; throws when it is not a JSON object.
    static ChapterSelectViewConfig FromDocumentText(const std::string& text);
};

}  // namespace Reelplot
