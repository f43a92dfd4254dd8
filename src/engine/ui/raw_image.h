#pragma once

#include "engine/base/handle.h"
#include "engine/base/rect.h"
#include "engine/media/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Reelplot::Engine {

/// A texture as it is: a picture made at run time, a render target, or a video's YUV texture.
class RawImage final : public Graphic {
public:
    const Texture& GetTexture() const { return texture; }
    void SetTexture(Texture value);
    /// A render texture, which a video player may be drawing into; it wins over the plain texture while it exists.
    RenderTexture* GetRenderTexture() const { return renderTexture.Get(); }
    void SetRenderTexture(RenderTexture* value);
    /// The part of the texture shown, 0..1 from its bottom-left, as the scene's rectangles go.
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value);

    void Draw(UiDrawContext& context) const override;
    /// Asks for a redraw when the render texture holds a new picture.
    void LateUpdate() override;

private:
    Texture texture;
    Handle<RenderTexture> renderTexture;
    std::uint64_t shownVersion = 0;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace Reelplot::Engine
