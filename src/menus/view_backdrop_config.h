#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// What plays behind a selection screen: its video and its music, with their volumes, scale and fades, as its view
/// document names them. A key that a present document lacks reads as empty, false or 0, not as the default below.
struct ViewBackdropConfig {
    /// Empty: no background video, its container is hidden.
    std::optional<std::string> backgroundVideoName;
    bool loopBackgroundVideo = true;
    /// The chapter selection plays its video at this volume; the story collections keep theirs silent.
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

    /// The document's text read by its rules; throws when it is not a JSON object.
    static ViewBackdropConfig FromDocumentText(const std::string& text);
};

}  // namespace Reelplot
