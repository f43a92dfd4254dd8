#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class RawImage;
class RenderTexture;
class Text;
class VideoPlayer;
}  // namespace Engine

/// One video page of a card pack's detail: its clip plays through its own player into a picture of the clip's size,
/// looping unless told otherwise, with the page number. The card that owns the page starts, pauses and stops it as
/// the player pages through the pack.
class VideoCardView : public Component {
public:
    /// The first raw image and video player among the children when not set.
    Handle<RawImage> rawImage;
    Handle<VideoPlayer> videoPlayer;
    Handle<Text> pageNumberText;

    /// Prepares the page for the clip without starting it; a cover path, when given, shows until the clip does.
    void SetVideo(std::string videoPath, std::string coverPath);
    void SetPageNumber(int current, int total);
    void SetLooping(bool looping);
    /// Plays once the page holds a clip.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    void OnDestroy() override;

private:
    void SetUpClip(const VideoClip& clip);
    void ReleaseTexture();

    Handle<RenderTexture> texture;
    /// Counts clip requests, so that a load that lands late never replaces a newer clip.
    int version = 0;
};

}  // namespace Reelplot
