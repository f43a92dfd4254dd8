#pragma once

#include "engine/base/handle.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"

#include <memory>

namespace Reelplot {

/// How a clip's pictures reach the screen: through a render texture shown by a raw image on the canvas, or by a
/// native layer outside it, while the canvas surface stays out of the way. Show and hide work on the arguments given,
/// not on what `Initialize` kept.
class IVideoRenderStrategy {
public:
    virtual ~IVideoRenderStrategy() = default;

    virtual bool RequiresRenderTexture() const = 0;
    virtual bool RequiresVideoContainer() const = 0;
    virtual void Initialize(CanvasGroup* videoContainer, RawImage* videoDisplay) = 0;
    /// A created texture of the clip's size, or of the default size when that is unknown; null where none is needed.
    virtual RenderTexture* CreateRenderTexture(VideoPlayer* videoPlayer, int defaultWidth, int defaultHeight) = 0;
    virtual void SetVideoTexture(RenderTexture* texture, RawImage* videoDisplay) = 0;
    virtual void ShowVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) = 0;
    virtual void HideVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) = 0;

    Handle<CanvasGroup> videoContainer;
    Handle<RawImage> videoDisplay;
};

/// The canvas path: a render texture on a raw image, kept black until the video is shown.
class StandardVideoRenderStrategy : public IVideoRenderStrategy {
public:
    bool RequiresRenderTexture() const override { return true; }
    bool RequiresVideoContainer() const override { return true; }
    void Initialize(CanvasGroup* videoContainer, RawImage* videoDisplay) override;
    RenderTexture* CreateRenderTexture(VideoPlayer* videoPlayer, int defaultWidth, int defaultHeight) override;
    void SetVideoTexture(RenderTexture* texture, RawImage* videoDisplay) override;
    void ShowVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) override;
    void HideVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) override;

protected:
    // The strategy's own log lines.
    virtual const char* InvalidSizeWarning() const { return "【视频渲染】标准策略-尺寸无效，使用默认尺寸: "; }
    virtual const char* NoDisplayError() const { return "【视频渲染】标准策略-videoDisplay为null，无法设置纹理"; }
    virtual const char* NoTextureError() const { return "【视频渲染】标准策略-texture为null，无法设置"; }
    /// Binds the texture and leaves the display black.
    void BindTexture(RenderTexture* texture, RawImage& display);
};

/// The canvas path, checking after binding that the display really took the texture.
class DouyinVideoRenderStrategy final : public StandardVideoRenderStrategy {
public:
    void SetVideoTexture(RenderTexture* texture, RawImage* videoDisplay) override;

protected:
    const char* InvalidSizeWarning() const override { return "【视频渲染】抖音策略-尺寸无效，使用默认尺寸: "; }
    const char* NoDisplayError() const override { return "【视频渲染】抖音策略-videoDisplay为null，无法设置纹理"; }
    const char* NoTextureError() const override { return "【视频渲染】抖音策略-texture为null，无法设置"; }
};

/// The native layer draws the video: the canvas surface is kept hidden and out of the way.
class WeChatVideoRenderStrategy final : public IVideoRenderStrategy {
public:
    bool RequiresRenderTexture() const override { return false; }
    bool RequiresVideoContainer() const override { return false; }
    void Initialize(CanvasGroup* videoContainer, RawImage* videoDisplay) override;
    RenderTexture* CreateRenderTexture(VideoPlayer*, int, int) override { return nullptr; }
    void SetVideoTexture(RenderTexture*, RawImage*) override {}
    void ShowVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) override;
    void HideVideo(CanvasGroup* videoContainer, RawImage* videoDisplay) override;

private:
    static void KeepOutOfTheWay(CanvasGroup* videoContainer, RawImage* videoDisplay);
};

namespace VideoRenderStrategyFactory {

/// A new strategy for the platform on every call.
std::shared_ptr<IVideoRenderStrategy> CreateRenderStrategy();

}  // namespace VideoRenderStrategyFactory

}  // namespace Reelplot
