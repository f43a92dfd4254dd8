#pragma once

#include "engine/base/handle.h"
#include "engine/media/video_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <memory>
#include <utility>

namespace Reelplot {

namespace Engine {
class RawImage;
class RectTransform;
class RenderTexture;
class VideoPlayer;
}  // namespace Engine

/// The looping video of the menu screens (backdrops, chapter tiles, collection cells): a player rendering into a
/// texture that it owns, shown on a picture fitted to the screen with the clip's aspect ratio, and shown or hidden
/// through its container. The screen that holds it keeps its player, picture and container in these handles; the
/// texture goes with the preview, so that a screen destroyed early leaves none behind.
class PreviewVideo {
public:
    /// Neither side of a texture exceeds this.
    static constexpr int MaxTextureSide = 1920;

    Handle<Engine::VideoPlayer> player;
    Handle<Engine::RawImage> display;
    Handle<GameObject> container;

    PreviewVideo() = default;
    PreviewVideo(const PreviewVideo&) = delete;
    PreviewVideo& operator=(const PreviewVideo&) = delete;
    ~PreviewVideo();

    /// Fills what the screen left unassigned from `owner`: its player (else a new one), its own picture or its first
    /// child's, and `owner` as the container. The player waits to be told to play, loops and renders into a texture.
    void Resolve(GameObject& owner);
    /// Takes the parts that a screen's settings name now.
    PreviewVideo& UseParts(Handle<Engine::VideoPlayer> videoPlayer, Handle<Engine::RawImage> videoDisplay,
                           Handle<GameObject> videoContainer);
    /// `Resolve`, starting from the parts that a screen's settings name, which get back the parts found.
    void Resolve(GameObject& owner, Handle<Engine::VideoPlayer>& playerSetting,
                 Handle<Engine::RawImage>& displaySetting, Handle<GameObject>& containerSetting);
    /// Prepares the player's clip and plays it once it is prepared; `played` stays false when the player went or
    /// did not prepare within the time.
    static Routine PlayWhenPrepared(Handle<Engine::VideoPlayer> player, float timeoutSeconds,
                                    std::shared_ptr<bool> played);
    /// The clip's size, scaled down to fit `MaxTextureSide` on both sides (halves to the even neighbour); a clip
    /// without a size gives 1080 x 1920.
    static std::pair<int, int> TextureSizeFor(int videoWidth, int videoHeight);
    /// Replaces the texture by a new one of that size, the target of the player and the picture of the display.
    Engine::RenderTexture& CreateTexture(int width, int height, int depthBits = 0);
    /// A texture of the clip's size (`TextureSizeFor`).
    Engine::RenderTexture& CreateTextureFor(const Engine::VideoClip& clip, int depthBits = 0);
    /// Centres the picture at the screen's size with the clip's aspect ratio, and remembers the clip. The
    /// picture's rectangle, or null without a picture or a clip.
    Engine::RectTransform* FitToScreen(const Engine::VideoClip& clip);
    /// The same for a video known by its size only; nothing for a size of 0. The picture's rectangle, or null.
    Engine::RectTransform* FitToScreen(int videoWidth, int videoHeight);
    /// Fits again to the clip last fitted to, when there is one.
    void Refit();
    void ForgetClip() { fittedClip = {}; }
    /// Silences the player: no audio output, and track 0 at volume 0.
    void Mute();
    /// Its container, or only its picture when the container is `owner` itself.
    void SetShown(GameObject& owner, bool shown);
    /// Stops the player, takes its clip and target away and destroys the texture.
    void Release();
    void ReleaseTexture();

    Engine::RenderTexture* Texture() const;
    const Engine::VideoClip& FittedClip() const { return fittedClip; }

private:
    Handle<Engine::RenderTexture> texture;
    Engine::VideoClip fittedClip;
};

}  // namespace Reelplot
