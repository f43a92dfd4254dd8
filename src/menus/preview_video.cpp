/*
 * Plays a looping video into a render texture shown by a raw image, and fits that picture to the
 * screen. The parts are resolved first, from given handles or from the owner's components;
 * creating a texture then connects player and display to it. The texture is the one resource
 * managed here: it is freed when replaced, on release and on destruction. Player, display and
 * container are handles that can become empty.
 */
#include "menus/preview_video.h"

#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

PreviewVideo::~PreviewVideo() {
    ReleaseTexture();
}

void PreviewVideo::Resolve(GameObject& owner) {
    if (!player) {
        player = owner.GetComponent<Engine::VideoPlayer>();
        if (!player)
            player = owner.AddComponent<Engine::VideoPlayer>();
    }
    // Applied to a supplied player as well as to a found or added one. Playing on awake is off
    // because playback is started explicitly once the clip is prepared.
    player->SetPlayOnAwake(false);
    player->SetLooping(true);
    player->SetRenderMode(Engine::VideoRenderMode::RenderTexture);
    if (!display) {
        display = owner.GetComponent<Engine::RawImage>();
        // Only the first child is searched; if it has no raw image either, the display stays empty
        // and the methods that use it do nothing with it.
        if (!display && owner.ChildCount() > 0)
            display = owner.Child(0).GetComponent<Engine::RawImage>();
    }
    if (!container)
        container = owner;
}

PreviewVideo& PreviewVideo::UseParts(Handle<Engine::VideoPlayer> videoPlayer, Handle<Engine::RawImage> videoDisplay,
                                     Handle<GameObject> videoContainer) {
    player = videoPlayer;
    display = videoDisplay;
    container = videoContainer;
    return *this;
}

void PreviewVideo::Resolve(GameObject& owner, Handle<Engine::VideoPlayer>& playerSetting,
                           Handle<Engine::RawImage>& displaySetting, Handle<GameObject>& containerSetting) {
    UseParts(playerSetting, displaySetting, containerSetting).Resolve(owner);
    // Writes the found parts back, so the caller's settings name the same objects and a later call
    // reuses them.
    playerSetting = player;
    displaySetting = display;
    containerSetting = container;
}

// The result travels through the shared flag, which is set only after Play and left untouched on a
// timeout or a destroyed player. The flag must not be null. The player is tested again after each
// frame, as it can go away during the wait.
Routine PreviewVideo::PlayWhenPrepared(Handle<Engine::VideoPlayer> player, float timeoutSeconds,
                                       std::shared_ptr<bool> played) {
    if (!player)
        co_return;
    player->Prepare();
    float waited = 0;
    while (player && !player->IsPrepared() && waited < timeoutSeconds) {
        co_await NextFrame();
        waited += Engine::Time().deltaTime;
    }
    if (player && player->IsPrepared()) {
        player->Play();
        *played = true;
    }
}

// Sizes within the limit pass unchanged, and an unknown size gets a portrait default. A clip twice
// the limit wide and exactly the limit high has ratios 0.5 and 1; the smaller wins, so both sides
// are halved and the proportions kept.
std::pair<int, int> PreviewVideo::TextureSizeFor(int videoWidth, int videoHeight) {
    if (videoWidth <= 0 || videoHeight <= 0)
        return {1080, 1920};
    if (videoWidth <= MaxTextureSide && videoHeight <= MaxTextureSide)
        return {videoWidth, videoHeight};
    const double scale =
        std::min(static_cast<double>(MaxTextureSide) / videoWidth, static_cast<double>(MaxTextureSide) / videoHeight);
    // nearbyint rounds halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(videoWidth * scale)),
            static_cast<int>(std::nearbyint(videoHeight * scale))};
}

Engine::RenderTexture& PreviewVideo::CreateTexture(int width, int height, int depthBits) {
    // The previous texture goes first, since the handle keeps track of only one; player and
    // display are then pointed at the new one. Sides are raised to at least 1.
    ReleaseTexture();
    Engine::RenderTexture& made = Engine::RenderTexture::New(std::max(1, width), std::max(1, height),
                                                             {depthBits, Engine::TextureFilter::Bilinear});
    made.Create();
    texture = made;
    if (Engine::VideoPlayer* video = player.Get())
        video->SetTargetTexture(&made);
    if (Engine::RawImage* picture = display.Get())
        picture->SetRenderTexture(&made);
    return made;
}

Engine::RenderTexture& PreviewVideo::CreateTextureFor(const Engine::VideoClip& clip, int depthBits) {
    const auto [width, height] = TextureSizeFor(clip.Width(), clip.Height());
    return CreateTexture(width, height, depthBits);
}

Engine::RectTransform* PreviewVideo::FitToScreen(int videoWidth, int videoHeight) {
    Engine::RawImage* picture = display.Get();
    if (!picture || videoWidth <= 0 || videoHeight <= 0)
        return nullptr;
    const float videoRatio = static_cast<float>(videoWidth) / static_cast<float>(videoHeight);
    const Engine::ScreenSize screen = Engine::Screen();
    const float screenRatio = static_cast<float>(screen.width) / static_cast<float>(std::max(1, screen.height));
    Engine::AspectRatioFitter* fitter = picture->GetComponent<Engine::AspectRatioFitter>();
    // Added once and reused, so repeated fitting does not stack fitters.
    if (!fitter)
        fitter = &picture->Object().AddComponent<Engine::AspectRatioFitter>();
    fitter->SetAspectRatio(videoRatio);
    // A 1920 by 1080 video (ratio 1.78) on a 1080 by 1920 screen (0.56) is wider than the screen
    // and takes FitInParent, keeping the whole picture visible. A narrower or equal ratio takes
    // EnvelopeParent and fills the screen.
    fitter->SetAspectMode(videoRatio > screenRatio ? Engine::AspectRatioFitter::Mode::FitInParent
                                                   : Engine::AspectRatioFitter::Mode::EnvelopeParent);
    Engine::RectTransform& rect = picture->Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    return &rect;
}

Engine::RectTransform* PreviewVideo::FitToScreen(const Engine::VideoClip& clip) {
    if (!display || !clip)
        return nullptr;
    // Remembered so that Refit can repeat the fitting, for example after the screen size has
    // changed; the overload taking plain numbers records nothing.
    fittedClip = clip;
    return FitToScreen(clip.Width(), clip.Height());
}

void PreviewVideo::Refit() {
    if (fittedClip)
        FitToScreen(fittedClip);
}

void PreviewVideo::Mute() {
    if (Engine::VideoPlayer* video = player.Get()) {
        video->SetAudioOutputMode(Engine::VideoAudioOutputMode::None);
        video->SetDirectAudioVolume(0, 0);
    }
}

// The owner itself is never deactivated. When the picture sits on the owner, only the image
// component is switched off and the owner's other components keep running.
void PreviewVideo::SetShown(GameObject& owner, bool shown) {
    if (GameObject* holder = container.Get(); holder && holder != &owner) {
        holder->SetActive(shown);
        return;
    }
    Engine::RawImage* picture = display.Get();
    if (!picture)
        return;
    if (&picture->Object() != &owner)
        picture->Object().SetActive(shown);
    else
        picture->SetEnabled(shown);
}

void PreviewVideo::Release() {
    if (Engine::VideoPlayer* video = player.Get()) {
        // The player is stopped and detached before the texture is freed, so it has no destroyed
        // target left to draw into.
        video->Stop();
        video->SetClip({});
        video->SetTargetTexture(nullptr);
    }
    ReleaseTexture();
}

// Does nothing when no texture is held, so it can be called repeatedly, as Release followed by the
// destructor does.
void PreviewVideo::ReleaseTexture() {
    if (Engine::RenderTexture* made = texture.Get()) {
        made->Release();
        Engine::Destroy(made);
    }
    texture = nullptr;
}

Engine::RenderTexture* PreviewVideo::Texture() const {
    return texture.Get();
}

}  // namespace Reelplot
