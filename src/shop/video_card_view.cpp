/*
 * Loads a page's cover and clip and passes play commands on to its video player. SetVideo takes
 * the clip at once if a synchronous load gives it, else waits for an asynchronous one; both ways
 * end in SetUpClip, which ties the player to the raw image through a render texture. That texture
 * is kept until the component is destroyed.
 */
#include "shop/video_card_view.h"

#include "engine/media/render_texture.h"
#include "engine/media/video_clip.h"
#include "engine/media/video_player.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "shop/clip_surface.h"

#include <fmt/format.h>

namespace Reelplot {

void VideoCardView::SetVideo(std::string videoPath, std::string coverPath) {
    if (!rawImage)
        rawImage = GetComponentInChildren<RawImage>(true);
    if (!videoPlayer)
        videoPlayer = GetComponentInChildren<VideoPlayer>(true);
    // The number rises before any loading, even when the new clip arrives synchronously. If
    // request 1 is still loading when a second call raises the version to 2, the late clip finds 1
    // != 2 and is dropped.
    const int request = ++version;
    LoadManager* loads = LoadManager::Instance();
    // A cover that does not load leaves the current picture in place and does not hold up the
    // clip.
    if (!coverPath.empty() && loads && rawImage)
        if (SpriteRef cover = loads->Load<Sprite>(coverPath))
            rawImage->SetTexture(cover->texture);
    if (VideoClipRef clip = loads ? loads->Load<VideoClip>(videoPath) : nullptr) {
        SetUpClip(*clip);
        return;
    }
    LogManager::LogWarning("[VideoCardView] 无法同步加载视频，尝试异步: " + videoPath);
    if (!loads) {
        LogManager::LogError("[VideoCardView] LoadManager 实例不存在");
        return;
    }
    Handle<VideoCardView> self(this);
    loads->LoadAsync<VideoClip>(videoPath, [self, videoPath, request](VideoClipRef clip) {
        VideoCardView* page = self.Get();
        if (!page || page->version != request)
            return;
        if (!clip || !page->videoPlayer || !page->rawImage) {
            LogManager::LogWarning("[VideoCardView] 无法加载视频: " + videoPath);
            return;
        }
        page->SetUpClip(*clip);
    });
}

void VideoCardView::SetUpClip(const VideoClip& clip) {
    VideoPlayer* player = videoPlayer.Get();
    RawImage* surface = rawImage.Get();
    if (!player || !surface)
        return;
    // The current texture is handed in and the returned one stored, so that OnDestroy releases the
    // one in use.
    texture = ShowClipOn(*player, *surface, clip, texture);
    // Every new clip turns looping back on, so SetLooping(false) has to follow the arrival of the
    // clip to last.
    player->SetLooping(true);
}

void VideoCardView::SetPageNumber(int current, int total) {
    if (!pageNumberText)
        return;
    pageNumberText->SetText(fmt::format("{}/{}", current, total));
    pageNumberText->Object().SetActive(true);
}

void VideoCardView::SetLooping(bool looping) {
    if (VideoPlayer* player = videoPlayer.Get())
        player->SetLooping(looping);
}

void VideoCardView::Play() {
    // A call made before the clip has arrived does nothing and is not remembered.
    if (VideoPlayer* player = videoPlayer.Get(); player && player->Clip())
        player->Play();
}

void VideoCardView::Pause() {
    if (VideoPlayer* player = videoPlayer.Get(); player && player->IsPlaying())
        player->Pause();
}

void VideoCardView::Stop() {
    if (VideoPlayer* player = videoPlayer.Get())
        player->Stop();
}

bool VideoCardView::IsPlaying() const {
    const VideoPlayer* player = videoPlayer.Get();
    return player && player->IsPlaying();
}

// The page's picture goes with it.
void VideoCardView::OnDestroy() {
    ReleaseClipSurface(texture);
}

}  // namespace Reelplot
