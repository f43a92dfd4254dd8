#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// What plays behind the story collection screen: its video and its music, with their volumes, scale and fades.
/// Read from the built-in document "StoryCollectionViewList"; a key that a present document lacks reads as empty,
/// false or 0, not as the default below.
struct StoryCollectionViewConfig {
    static constexpr std::string_view CONFIG_RESOURCE_PATH = "GameProduceFiles/Configs/StoryCollectionViewList";

    /// Empty: no background video.
    std::optional<std::string> backgroundVideoName;
    bool loopBackgroundVideo = true;
    /// Read; the background video always plays without sound.
    float backgroundVideoVolume = 1;
    /// Read; no effect on the screen.
    int backgroundVideoScaleMode = 1;
    float backgroundVideoScale = 1;
    /// Empty: no music.
    std::optional<std::string> backgroundMusicName;
    bool loopBackgroundMusic = true;
    float backgroundMusicVolume = 0.5f;
    /// 0 or less: the music starts at once at its volume.
    float backgroundMusicFadeInTime = 1;
    float backgroundMusicFadeOutTime = 1;

    /// The built-in document, else the defaults; never fails.
    static StoryCollectionViewConfig LoadFromJson();
    /// The document's text read by its rules; throws when it is not a JSON object.
    static StoryCollectionViewConfig FromDocumentText(const std::string& text);
};

}  // namespace Reelplot
