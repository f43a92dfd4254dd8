/*
 * Connects a video player to a raw image through a render texture of the clip's size, and destroys
 * such textures again.
 */
#include "shop/clip_surface.h"

#include "engine/media/render_texture.h"
#include "engine/media/video_clip.h"
#include "engine/media/video_player.h"
#include "engine/ui/raw_image.h"

#include <algorithm>

namespace Reelplot {

Handle<RenderTexture> ShowClipOn(VideoPlayer& player, RawImage& surface, const VideoClip& clip,
                                 Handle<RenderTexture> previous) {
    // A clip reporting a size of 0 still gets a texture of 1 by 1.
    RenderTexture& texture = RenderTexture::New(std::max(1, clip.Width()), std::max(1, clip.Height()),
                                                {.depthBits = 16, .filter = TextureFilter::Bilinear});
    texture.Create();
    player.SetRenderMode(VideoRenderMode::RenderTexture);
    player.SetTargetTexture(&texture);
    surface.SetRenderTexture(&texture);
    player.SetClip(clip);
    player.Prepare();
    // Released only now that player and image both use the new texture. The parameter is a copy,
    // so the caller must replace its own handle with the returned one.
    ReleaseClipSurface(previous);
    return texture;
}

void ReleaseClipSurface(Handle<RenderTexture>& surface) {
    if (RenderTexture* texture = surface.Get())
        Destroy(texture);
    surface = nullptr;
}

}  // namespace Reelplot
