/*
 * Draws a texture, a render texture or, with neither, a plain quad in the tint colour, and marks
 * itself dirty when its source, the part shown or the render texture's version changes.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_context.h"

namespace Reelplot::Engine {

void RawImage::SetTexture(Texture value) {
    if (texture == value)
        return;
    texture = std::move(value);
    SetDirty();
}

void RawImage::SetRenderTexture(RenderTexture* value) {
    if (renderTexture == value)
        return;
    renderTexture = value;
    // The redraw asked for below covers this version, so LateUpdate asks again only once the
    // version differs.
    shownVersion = value ? value->Version() : 0;
    SetDirty();
}

void RawImage::LateUpdate() {
    if (const RenderTexture* shown = renderTexture.Get(); shown && shown->Version() != shownVersion) {
        shownVersion = shown->Version();
        SetDirty();
    }
}

void RawImage::SetUvRect(const Rect& value) {
    if (uvRect == value)
        return;
    uvRect = value;
    SetDirty();
}

// The part shown is flipped for the renderer: the bottom quarter, y 0 and height 0.25, becomes y 1
// - 0 - 0.25 = 0.75.
void RawImage::Draw(UiDrawContext& context) const {
    const Color tint = TintedColor(context);
    if (tint.a <= 0)
        return;
    const Quad quad = context.QuadOf(Transform(), Transform().Rect());
    // The renderer's texture space has its origin at the top left.
    const Rect uv{uvRect.x, 1 - uvRect.y - uvRect.height, uvRect.width, uvRect.height};
    if (const RenderTexture* shown = renderTexture.Get()) {
        DrawRenderTexture(context.renderer, quad, *shown, uv, tint);
        return;
    }
    if (!texture) {
        context.renderer.DrawQuad(quad, tint);
        return;
    }
    context.renderer.DrawQuad(quad, texture, uv, tint);
}

}  // namespace Reelplot::Engine
