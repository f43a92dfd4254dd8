/*
 * Puts video pictures on the canvas, or keeps the canvas clear where a native layer draws them. On
 * the canvas path the display starts black, a render texture is made and bound while it stays
 * black, and `ShowVideo` then turns the tint white; the Douyin variant adds a check after binding.
 * The WeChat variant answers initialise, show and hide alike by hiding the container and the
 * display. The factory picks one of the three by platform.
 */
#include "player/video/video_render_strategy.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

void ShowContainer(CanvasGroup* container) {
    if (!container)
        return;
    container->SetAlpha(1);
    container->SetBlocksRaycasts(true);
    container->Object().SetActive(true);
}

void ShowDisplay(RawImage* display, const Color& tint) {
    if (!display)
        return;
    display->Object().SetActive(true);
    display->SetEnabled(true);
    display->SetColor(tint);
}

bool HasTexture(const RawImage& display) {
    return display.GetRenderTexture() != nullptr || static_cast<bool>(display.GetTexture());
}

}  // namespace

void StandardVideoRenderStrategy::Initialize(CanvasGroup* container, RawImage* display) {
    videoContainer = container;
    videoDisplay = display;
    ShowContainer(container);
    ShowDisplay(display, Color::Black());
}

// The size comes from the clip if one is set, otherwise from the player when it has a URL,
// otherwise from the defaults. One bad dimension discards both: a clip reporting 0x720 with
// defaults of 1080x1920 gives 1080x1920, not 1080x720. The strategy keeps no pointer to the new
// texture, so the caller has to hold on to it.
RenderTexture* StandardVideoRenderStrategy::CreateRenderTexture(VideoPlayer* videoPlayer, int defaultWidth,
                                                                int defaultHeight) {
    int width = defaultWidth;
    int height = defaultHeight;
    if (videoPlayer) {
        if (videoPlayer->Clip()) {
            width = videoPlayer->Clip().Width();
            height = videoPlayer->Clip().Height();
        } else if (!videoPlayer->Url().empty()) {
            width = videoPlayer->Width();
            height = videoPlayer->Height();
        }
    }
    if (width <= 0 || height <= 0) {
        LogManager::LogWarning(fmt::format("{}{}x{}", InvalidSizeWarning(), defaultWidth, defaultHeight),
                               LogTag::StoryPlayer);
        width = defaultWidth;
        height = defaultHeight;
    }
    RenderTexture& texture =
        RenderTexture::New(width, height, RenderTextureSettings{.depthBits = 24, .filter = TextureFilter::Bilinear});
    texture.Create();
    return &texture;
}

void StandardVideoRenderStrategy::SetVideoTexture(RenderTexture* texture, RawImage* display) {
    if (!display) {
        LogManager::LogError(NoDisplayError(), LogTag::StoryPlayer);
        return;
    }
    if (!texture) {
        LogManager::LogError(NoTextureError(), LogTag::StoryPlayer);
        return;
    }
    BindTexture(texture, *display);
}

// The display is emptied and switched off and the canvases updated before the new texture goes in,
// so the canvas passes through a state without the old picture. The black tint set last hides
// whatever the texture holds until `ShowVideo` whitens it.
void StandardVideoRenderStrategy::BindTexture(RenderTexture* texture, RawImage& display) {
    display.SetRenderTexture(nullptr);
    display.SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    display.SetRenderTexture(texture);
    display.SetEnabled(true);
    display.SetColor(Color::Black());
}

void StandardVideoRenderStrategy::ShowVideo(CanvasGroup* container, RawImage* display) {
    // White shows the texture in its own colours; without a texture a white tint would paint a
    // blank white rectangle, so black is used.
    if (display)
        ShowDisplay(display, HasTexture(*display) ? Color::White() : Color::Black());
    ShowContainer(container);
}

void StandardVideoRenderStrategy::HideVideo(CanvasGroup* container, RawImage* display) {
    if (display)
        display->Object().SetActive(false);
    if (container) {
        // The container object stays active here, only transparent and letting touches through,
        // whereas the display object is switched off.
        container->SetAlpha(0);
        container->SetBlocksRaycasts(false);
    }
}

void DouyinVideoRenderStrategy::SetVideoTexture(RenderTexture* texture, RawImage* display) {
    StandardVideoRenderStrategy::SetVideoTexture(texture, display);
    if (!display || !texture)
        return;
    Canvas::ForceUpdateCanvases();
    // The base class has bound the texture by now; if the display holds another one, it is bound
    // once more, with the black tint left as it is.
    if (display->GetRenderTexture() != texture) {
        LogManager::LogError("【视频渲染】抖音策略-⚠️⚠️⚠️ "
                             "纹理设置失败！传入texture不为null，但videoDisplay.texture仍为null",
                             LogTag::StoryPlayer);
        display->SetRenderTexture(texture);
        Canvas::ForceUpdateCanvases();
    }
}

void WeChatVideoRenderStrategy::KeepOutOfTheWay(CanvasGroup* container, RawImage* display) {
    if (container) {
        container->SetAlpha(0);
        container->SetBlocksRaycasts(false);
        container->Object().SetActive(false);
    }
    if (display) {
        display->SetEnabled(false);
        display->Object().SetActive(false);
    }
}

void WeChatVideoRenderStrategy::Initialize(CanvasGroup* container, RawImage* display) {
    videoContainer = container;
    videoDisplay = display;
    KeepOutOfTheWay(container, display);
}

void WeChatVideoRenderStrategy::ShowVideo(CanvasGroup* container, RawImage* display) {
    KeepOutOfTheWay(container, display);
}

void WeChatVideoRenderStrategy::HideVideo(CanvasGroup* container, RawImage* display) {
    KeepOutOfTheWay(container, display);
}

std::shared_ptr<IVideoRenderStrategy> VideoRenderStrategyFactory::CreateRenderStrategy() {
    if (PlatformSwitchHelper::IsWeChat())
        return std::make_shared<WeChatVideoRenderStrategy>();
    if (PlatformSwitchHelper::IsDouyin())
        return std::make_shared<DouyinVideoRenderStrategy>();
    return std::make_shared<StandardVideoRenderStrategy>();
}

}  // namespace Reelplot
