/*
 * Keeps a still copy of the video picture over the video display and takes it away again, at once
 * or some frames later. ShowLastFrameOverlay fills lastFrameTexture and switches the overlay on;
 * HideLastFrameOverlay undoes both and is the single way out, also for the delayed hide. A hide
 * that is waiting is held in delayedHideLastFrameCoroutine, and a newer hide cancels it, so at
 * most one is pending.
 */
#include "engine/base/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "foundation/platform_switch_helper.h"
#include "loading/load_manager.h"
#include "player/view/story_player_view.h"

// On hosts where the picture goes blank between two clips, the finished clip's last frame is copied into a texture of
// its own and shown over the video until the next clip has started. Its diagnostics go straight to the platform log.

namespace Reelplot {

namespace {

void LastFrameWarning(std::string_view message, std::string_view reason = {}) {
    Engine::LogWarning("[{}] {}{}", StoryPlayerView::LastFrameLogPrefix, message, reason);
}

void LastFrameError(std::string_view message, std::string_view reason) {
    Engine::LogError("[{}] {}{}", StoryPlayerView::LastFrameLogPrefix, message, reason);
}

// Frames to keep the overlay after playback starts; 0 means hide at once. Douyin is asked first,
// so it gets 10 even in preview mode.
int PlatformHideDelayFrames() {
    if (PlatformSwitchHelper::IsDouyin())
        return 10;
    LoadManager* loader = LoadManager::Instance();
    if (loader && loader->IsWebGLPreviewMode())
        return 2;
    return 0;
}

// Used just for the wording of the hide reason; the delay does not depend on it.
const char* PlatformName() {
    if (PlatformSwitchHelper::IsDouyin())
        return "抖音";
    if (PlatformSwitchHelper::IsWeChat())
        return "微信";
    if (PlatformSwitchHelper::IsBaidu())
        return "百度";
    if (PlatformSwitchHelper::IsKuaishou())
        return "快手";
    return "其他";
}

}  // namespace

void StoryPlayerView::ShowLastFrameOverlay(const std::string& reason) {
    // Elsewhere the call ends silently, before the component checks could log a warning.
    if (!PlatformSwitchHelper::IsDouyin())
        return;
    if (!lastFrameOverlayDisplay || !videoDisplay) {
        LastFrameWarning("显示失败：UI组件缺失。reason=", reason);
        return;
    }
    RenderTexture* source = videoDisplay->GetRenderTexture();
    if (!source) {
        LastFrameWarning("显示失败：videoDisplay没有RenderTexture。reason=", reason);
        return;
    }
    if (!EnsureLastFrameTexture(source->Width(), source->Height())) {
        LastFrameError("显示失败：无法创建lastFrameTexture。reason=", reason);
        return;
    }
    lastFrameTexture->CopyFrom(*source);
    lastFrameOverlayDisplay->SetRenderTexture(lastFrameTexture.Get());
    lastFrameOverlayDisplay->Object().SetActive(true);
    if (lastFrameOverlayGroup) {
        lastFrameOverlayGroup->SetAlpha(1);
        // The overlay lies over the video, so it must let taps through to what is underneath.
        lastFrameOverlayGroup->SetBlocksRaycasts(false);
        lastFrameOverlayGroup->SetInteractable(false);
        lastFrameOverlayGroup->Object().SetActive(true);
    }
    isLastFrameOverlayVisible = true;
}

// Makes lastFrameTexture match the given size. A texture of the same size is reused; after a
// 720x1280 one, a 1080x1920 source destroys it and makes another. False means there is nothing to
// copy into.
bool StoryPlayerView::EnsureLastFrameTexture(int width, int height) {
    if (width <= 0 || height <= 0) {
        LastFrameWarning(fmt::format("确保lastFrameTexture失败：非法尺寸 {}x{}", width, height));
        return false;
    }
    if (lastFrameTexture && lastFrameTexture->Width() == width && lastFrameTexture->Height() == height)
        return true;
    if (RenderTexture* old = lastFrameTexture.Get())
        Destroy(old);
    // No depth buffer: the texture only receives a flat copy of a picture.
    RenderTexture& texture = RenderTexture::New(width, height, {.depthBits = 0, .filter = TextureFilter::Bilinear});
    texture.Create();
    lastFrameTexture = &texture;
    return static_cast<bool>(lastFrameTexture);
}

void StoryPlayerView::HideLastFrameOverlay(bool releaseTexture, const std::string& /*reason*/) {
    // Done before the visibility check, so a waiting hide is cancelled even with nothing on screen
    // and cannot take down an overlay shown later.
    if (delayedHideLastFrameCoroutine)
        StopRoutine(delayedHideLastFrameCoroutine);
    delayedHideLastFrameCoroutine = {};

    // The object's own state counts as well as the flag, so a display that is active without
    // ShowLastFrameOverlay having run is also switched off.
    const bool displayShown = lastFrameOverlayDisplay && lastFrameOverlayDisplay->Object().ActiveSelf();
    if (!isLastFrameOverlayVisible && !displayShown)
        return;
    if (lastFrameOverlayDisplay) {
        // The display lets go of the texture before it is destroyed below.
        lastFrameOverlayDisplay->SetRenderTexture(nullptr);
        lastFrameOverlayDisplay->Object().SetActive(false);
    }
    if (lastFrameOverlayGroup) {
        lastFrameOverlayGroup->SetAlpha(0);
        lastFrameOverlayGroup->Object().SetActive(false);
    }
    isLastFrameOverlayVisible = false;
    // Passing false keeps the texture, which EnsureLastFrameTexture can then reuse for a frame of
    // the same size.
    if (releaseTexture) {
        if (RenderTexture* texture = lastFrameTexture.Get())
            Destroy(texture);
        lastFrameTexture = nullptr;
    }
}

void StoryPlayerView::HideLastFrameOverlayByPlatformDelay() {
    const int delay = PlatformHideDelayFrames();
    const std::string reason = std::string("视频开始播放（") + PlatformName() + "）";
    if (delay <= 0) {
        HideLastFrameOverlay(true, reason);
        return;
    }
    // A second start of playback restarts the count instead of adding another routine.
    if (delayedHideLastFrameCoroutine)
        StopRoutine(delayedHideLastFrameCoroutine);
    delayedHideLastFrameCoroutine = {};
    // On an inactive screen the hide does not wait for a routine to count frames; the overlay goes
    // now.
    if (!Object().ActiveInHierarchy()) {
        HideLastFrameOverlay(true, reason);
        return;
    }
    delayedHideLastFrameCoroutine = StartRoutine(DelayedHideLastFrameOverlay(delay, reason));
}

// The reason is taken by value because the routine outlives the caller's string.
Routine StoryPlayerView::DelayedHideLastFrameOverlay(int frames, std::string reason) {
    for (int frame = 0; frame < frames; ++frame)
        co_await NextFrame();
    // Emptied first, since HideLastFrameOverlay stops whatever routine this field holds, and that
    // would be the one now running.
    delayedHideLastFrameCoroutine = {};
    HideLastFrameOverlay(true, reason);
}

}  // namespace Reelplot
