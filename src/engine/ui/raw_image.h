#pragma once

#include "engine/base/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace Reelplot::Engine {

/// A texture as it is: a picture made at run time, a render target, or a video's YUV texture.
class RawImage final : public Graphic {
public:
    const Texture& GetTexture() const { return texture; }
    void SetTexture(Texture value);
    /// The part of the texture shown, 0..1 from its bottom-left, as the scene's rectangles go.
    const Rect& UvRect() const { return uvRect; }
    void SetUvRect(const Rect& value);

    void SetNativeSize();
    void Draw(UiDrawContext& context) const override;

private:
    Texture texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace Reelplot::Engine
