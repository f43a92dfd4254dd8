/*
 * Gives the video player a render texture to draw into and puts the same texture on the screen's
 * picture. A swap runs in a fixed order: make the new texture, point the player at it, show it,
 * schedule the old one for release, then store the new one in currentVideoTexture. The picture is
 * tinted black for a frame after a swap, and the old texture is destroyed two frames later. The
 * last part restores a picture that has no texture on Douyin.
 */
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/video/i_video_player.h"
#include "player/video/video_render_strategy.h"
#include "player/view/story_player_view.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

namespace {

// Used when neither the clip nor the prepared player reports a width and height above zero.
constexpr int DefaultVideoWidth = 1920;
constexpr int DefaultVideoHeight = 1080;

}  // namespace

// The caller has to keep the result in currentVideoTexture, since that handle is what the next
// swap releases.
RenderTexture& StoryPlayerView::MakeVideoTexture(int width, int height) {
    RenderTexture& texture = RenderTexture::New(width, height, {.depthBits = 24, .filter = TextureFilter::Bilinear});
    texture.Create();
    return texture;
}

// Tinting hides the picture while its texture stays attached; white shows it again unchanged.
void StoryPlayerView::SetVideoDisplayToBlack() {
    if (videoDisplay)
        videoDisplay->SetColor(Color::Black());
}

void StoryPlayerView::SetVideoDisplayToWhite() {
    if (videoDisplay)
        videoDisplay->SetColor(Color::White());
}

void StoryPlayerView::CreateRenderTextureForPreparedVideo() {
    VideoPlayer* player = GetVideoPlayer();
    if (!player) {
        LogManager::LogError("【视频渲染】CreateRenderTextureForPreparedVideo - VideoPlayer为null");
        return;
    }
    int width = 0;
    int height = 0;
    // A clip knows its size without preparation, whereas a URL source is asked only once it is
    // prepared. In other cases the size stays 0x0 and the default below applies.
    if (player->Source() == VideoSource::Clip && player->Clip()) {
        width = player->Clip().Width();
        height = player->Clip().Height();
    } else if (player->Source() == VideoSource::Url && player->IsPrepared()) {
        width = player->Width();
        height = player->Height();
    }
    if (width <= 0 || height <= 0) {
        width = DefaultVideoWidth;
        height = DefaultVideoHeight;
        LogManager::Warning(LogTag::General, "【视频渲染】无法获取视频尺寸，使用默认值: {}x{}", width, height);
    }

    RenderTexture& texture = MakeVideoTexture(width, height);
    currentVideoPlayer->SetTargetTexture(&texture);
    SetVideoTexture(&texture);
    // Must come before the assignment below, while the handle still refers to the old texture.
    if (currentVideoTexture)
        StartDelayedTextureRelease(currentVideoTexture.Get());
    currentVideoTexture = &texture;
    FitVideoDisplay(width, height);
    AlignDialogContainerToActiveDisplay();
}

// Scales the picture to the largest size that fits its parent without cropping or distortion, then
// centres it on its anchor. A 1920x1080 video in a 1080x1920 parent gets min(0.5625, 1.78) =
// 0.5625 and becomes 1080x607.5. Width and height must be above zero, as they are divisors; the
// default size in CreateRenderTextureForPreparedVideo ensures that. Without a parent the video's
// own size is used.
void StoryPlayerView::FitVideoDisplay(int width, int height) {
    if (!videoDisplay)
        return;
    RectTransform& picture = videoDisplay->Transform();
    GameObject* parent = picture.Object().Parent();
    if (!parent) {
        picture.SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
        return;
    }
    const Vector2 room = parent->Transform().Rect().Size();
    const float scale = std::min(room.x / static_cast<float>(width), room.y / static_cast<float>(height));
    picture.SetSizeWithCurrentAnchors(0, static_cast<float>(width) * scale);
    picture.SetSizeWithCurrentAnchors(1, static_cast<float>(height) * scale);
    picture.SetAnchoredPosition({0, 0});
}

// A null texture is still handed to the strategy, but no tint routine is started for it.
void StoryPlayerView::SetVideoTexture(RenderTexture* texture) {
    const bool bothPresent = videoDisplay && texture;
    if (renderStrategy) {
        renderStrategy->SetVideoTexture(texture, videoDisplay.Get());
    } else {
        LogManager::LogError("【视频渲染】renderStrategy为null，使用兜底逻辑");
        if (bothPresent) {
            videoDisplay->SetRenderTexture(texture);
            videoDisplay->SetEnabled(true);
            videoDisplay->SetColor(Color::Black());
        }
    }
    // One frame in black hides whatever the new texture held before the player's first picture reached it.
    if (bothPresent)
        StartRoutine(DelayedWhiteTint());
}

Routine StoryPlayerView::DelayedWhiteTint() {
    co_await NextFrame();
    // Checked again after the wait, because ClearVideoTexture may have run in between. The picture
    // then has no texture and has to stay black.
    if (videoDisplay && videoDisplay->GetRenderTexture())
        videoDisplay->SetColor(Color::White());
}

// Swaps the texture directly, without the strategy and without the black frame of SetVideoTexture.
void StoryPlayerView::SetVideoTextureSmooth(RenderTexture* texture) {
    if (videoDisplay)
        videoDisplay->SetRenderTexture(texture);
}

// Detaches the texture from the picture only. It is not destroyed, and currentVideoTexture still
// refers to it.
void StoryPlayerView::ClearVideoTexture() {
    if (!videoDisplay)
        return;
    videoDisplay->SetRenderTexture(nullptr);
    videoDisplay->SetColor(Color::Black());
}

void StoryPlayerView::SetVideoPlayerTargetTexture(RenderTexture* texture) {
    if (currentVideoPlayer)
        currentVideoPlayer->SetTargetTexture(texture);
}

void StoryPlayerView::StartDelayedTextureRelease(RenderTexture* texture) {
    if (texture)
        StartRoutine(DelayedTextureRelease(texture));
}

// A replaced texture may still be on screen in the frame that replaced it: it goes on the second frame after.
Routine StoryPlayerView::DelayedTextureRelease(Handle<RenderTexture> texture) {
    if (!texture)
        co_return;
    co_await NextFrame();
    co_await NextFrame();
    // The handle is read afresh, since the texture may have been destroyed during the two frames.
    if (RenderTexture* gone = texture.Get())
        Destroy(gone);
    // Textures are shared and go with their last holder, so there is nothing further to unload here.
}

// Takes the size from its caller and, unlike CreateRenderTextureForPreparedVideo, leaves the
// picture's size alone. The returned texture stays under currentVideoTexture and is released by
// the next swap; null means there is no player.
RenderTexture* StoryPlayerView::CreateAndSetRenderTexture(int width, int height) {
    if (!videoPlayer)
        return nullptr;
    RenderTexture& texture = MakeVideoTexture(width, height);
    // Set only for the duration of the swap and emptied again at its end.
    nextVideoTexture = &texture;
    videoPlayer->SetTargetTexture(&texture);
    SetVideoTexture(&texture);
    if (currentVideoTexture)
        StartDelayedTextureRelease(currentVideoTexture.Get());
    currentVideoTexture = &texture;
    nextVideoTexture = nullptr;
    return &texture;
}

// Destroys at once, without the two frames of DelayedTextureRelease. The caller's handle is
// emptied even if destruction throws; the exception is logged behind failureMessage.
void StoryPlayerView::ReleaseVideoTextureNow(Handle<RenderTexture>& texture, const char* failureMessage) {
    try {
        if (RenderTexture* held = texture.Get())
            Destroy(held);
    } catch (const std::exception& exception) {
        LogManager::LogError(std::string(failureMessage) + exception.what());
    }
    texture = nullptr;
}

// ---- Douyin: a picture that lost its texture when shown ----

void StoryPlayerView::RepairDouyinPicture() {
    // Tries the least work first: reuse the player's target texture, else make one for a prepared
    // video, else prepare the video and wait. A picture that already has a texture is left
    // untouched.
    VideoPlayer* player = GetVideoPlayer();
    if (!player || !videoDisplay || videoDisplay->GetRenderTexture())
        return;
    if (RenderTexture* target = player->TargetTexture().Get()) {
        LogManager::LogWarning("【视频渲染】抖音平台-videoDisplay没有纹理，使用播放器的目标纹理");
        SetVideoTexture(target);
    } else if (player->IsPrepared()) {
        LogManager::LogWarning("【视频渲染】抖音平台-videoDisplay没有纹理，为已准备的视频创建RenderTexture");
        CreateRenderTextureForPreparedVideo();
    } else if (!player->Url().empty()) {
        LogManager::LogWarning("【视频渲染】抖音平台-视频未准备，先准备再延迟创建RenderTexture");
        PrepareVideo();
        StartRoutine(DelayedCreateRenderTexture());
    }
}

Routine StoryPlayerView::DelayedCreateRenderTexture() {
    // Held as a handle, not a pointer, so that each pass of the loop notices if the player was
    // destroyed during the wait.
    Handle<VideoPlayer> player = GetVideoPlayer();
    if (!player)
        co_return;
    float waited = 0;
    while (player && !player->IsPrepared() && waited < 3) {
        co_await NextFrame();
        // Adds up frame times to limit the wait to about three seconds: at 0.5 s a frame the loop
        // ends after six frames.
        waited += Time().deltaTime;
    }
    if (player && player->IsPrepared()) {
        CreateRenderTextureForPreparedVideo();
        co_return;
    }
    LogManager::Error(LogTag::General, "【视频渲染】抖音平台-延迟创建RenderTexture：Prepare超时（{}秒），无法创建",
                      FormatFixed(waited, 3));
}

}  // namespace Reelplot
