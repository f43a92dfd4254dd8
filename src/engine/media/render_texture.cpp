/*
 * Keeps render textures whose content is either their own `pixels` or a borrowed `picture` that is
 * placed only when drawn. `CurrentLook` decides which of the two shows, and drawing, copying and
 * reading all go through it. Operations that need real pixels first call `EnsurePixels`, then
 * flatten the look into them with `Paint`. The run's registry owns the objects, and destroyed ones
 * wait there until `FreeDestroyedRenderTextures` runs.
 */
#include "engine/media/render_texture.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/media/media_steps.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Reelplot::Engine {
namespace {

// Holds pointers rather than objects, so the references that `New` gives out stay good while the
// vectors grow.
struct RenderTextureRegistry {
    std::vector<std::unique_ptr<RenderTexture>> live;
    /// Destroyed this frame: their memory stays until the next, so that a pointer taken this frame stays good.
    std::vector<std::unique_ptr<RenderTexture>> dying;
};

Quad WholeOf(const Texture& target) {
    return Quad::FromRect({0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())});
}

// Draws the part `uv` of a render texture onto `quad`: black for the bars if the picture leaves
// any, then the picture over the area it covers.
void DrawLook(Renderer& renderer, const Quad& quad, const RenderTexture::Look& look, const Rect& uv,
              const Color& tint) {
    // An empty `uv` shows nothing, and `across` and `down` below divide by its size.
    if (!look.texture || uv.width == 0 || uv.height == 0)
        return;
    const PicturePlacement& placement = look.placement;
    if (!placement.CoversAll())
        renderer.DrawQuad(quad, Color::Black() * tint);
    // The part of the render texture that shows and holds the picture, as fractions of the render texture.
    const Rect& area = placement.area;
    // Say the picture fills the area from y 0.25 to 0.75 and `uv` is the top left quarter, 0 to
    // 0.5 each way. The overlap runs from y 0.25 to 0.5, which is the lower half of the quad and
    // the upper half of the picture.
    const float left = std::max(uv.x, area.x);
    const float right = std::min(uv.XMax(), area.XMax());
    const float top = std::max(uv.y, area.y);
    const float bottom = std::min(uv.YMax(), area.YMax());
    if (right <= left || bottom <= top || area.width <= 0 || area.height <= 0)
        return;
    const auto across = [&](float x) { return (x - uv.x) / uv.width; };
    const auto down = [&](float y) { return (y - uv.y) / uv.height; };
    const Quad part{quad.At(across(left), down(top)), quad.At(across(right), down(top)),
                    quad.At(across(right), down(bottom)), quad.At(across(left), down(bottom))};
    const Rect& from = placement.uv;
    // Carries the overlap from the area into the picture's own coordinates, starting at
    // `placement.uv`, which may itself be only a part of the picture.
    const Rect textureUv{from.x + (left - area.x) / area.width * from.width,
                         from.y + (top - area.y) / area.height * from.height, (right - left) / area.width * from.width,
                         (bottom - top) / area.height * from.height};
    renderer.DrawQuad(part, look.texture, textureUv, tint);
}

/// Draws `look` over the whole of `target`, replacing what was there.
void Paint(Renderer& renderer, const Texture& target, const RenderTexture::Look& look) {
    renderer.PushTarget(target);
    // Black only where a picture leaves bars; an empty look leaves the target cleared to
    // `Color::Clear()`.
    renderer.Clear(look.texture && !look.placement.CoversAll() ? Color::Black() : Color::Clear());
    DrawLook(renderer, WholeOf(target), look, {0, 0, 1, 1}, Color::White());
    renderer.PopTarget();
    // Callers release the picture or read the pixels right after this returns, so the drawing is
    // flushed first.
    renderer.Flush();
}

}  // namespace

Renderer* OpenRenderer() {
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    return device && device->renderer ? device->drawing : nullptr;
}

RenderTexture::RenderTexture(int width, int height, RenderTextureSettings settings)
    : width(width), height(height), settings(settings) {}

RenderTexture& RenderTexture::New(int width, int height, RenderTextureSettings settings) {
    auto& live = RunState<RenderTextureRegistry>().live;
    live.push_back(std::unique_ptr<RenderTexture>(new RenderTexture(width, height, settings)));
    return *live.back();
}

// Both textures change now, and the stored setting serves those that `EnsurePixels` and
// `ShowPicture` bring in later.
void RenderTexture::SetFilter(TextureFilter filter) {
    if (settings.filter == filter)
        return;
    settings.filter = filter;
    pixels.SetFilter(filter);
    picture.SetFilter(filter);
    Changed();
}

// Only marks the texture as created. Its pixels are made by the first copy, draw or read that
// needs them, and until then it has an empty look.
bool RenderTexture::Create() {
    if (destroyed)
        return false;
    if (width <= 0 || height <= 0) {
        LogError("cannot create a render texture of {}x{}", width, height);
        return false;
    }
    if (!created) {
        created = true;
        Changed();
    }
    return true;
}

// Size and settings stay, so the texture can be created again afterwards, unless it is being
// destroyed.
void RenderTexture::Release() {
    pixels.Release();
    picture.Release();
    created = false;
    showsPicture = false;
    Changed();
}

// A shown picture wins over the pixels, which may still hold older content beneath it.
RenderTexture::Look RenderTexture::CurrentLook() const {
    if (!created)
        return {};
    if (showsPicture && picture)
        return {picture, PlacePicture(mode, {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())},
                                      {static_cast<float>(width), static_cast<float>(height)})};
    if (pixels)
        return {pixels, {}};
    return {};
}

// Makes the pixels on first need and keeps them from then on. It leaves `created` alone; callers
// that change the content set it once they have succeeded.
bool RenderTexture::EnsurePixels() {
    if (destroyed || width <= 0 || height <= 0 || !OpenRenderer())
        return false;
    if (!pixels)
        pixels = Texture::RenderTarget(width, height, {settings.filter});
    return static_cast<bool>(pixels);
}

bool RenderTexture::CopyFrom(const RenderTexture& source) {
    if (&source == this)
        return false;
    const Look look = source.CurrentLook();
    if (!EnsurePixels())
        return false;
    Paint(*OpenRenderer(), pixels, look);
    created = true;
    showsPicture = false;
    picture.Release();
    Changed();
    return true;
}

// If the copy fails, the flags and any shown picture stay as they were.
bool RenderTexture::CopyFrom(const Texture& source) {
    if (!source || !EnsurePixels() || !pixels.CopyFrom(source))
        return false;
    created = true;
    showsPicture = false;
    picture.Release();
    Changed();
    return true;
}

Texture RenderTexture::DrawTarget() {
    if (!EnsurePixels())
        return {};
    // Drawing goes over the picture shown now, as it would over pixels that a player had drawn.
    if (showsPicture)
        Paint(*OpenRenderer(), pixels, CurrentLook());
    // These follow the painting because `CurrentLook` depends on `created`, `showsPicture` and
    // `picture`.
    created = true;
    showsPicture = false;
    picture.Release();
    Changed();
    return pixels;
}

PixelBuffer RenderTexture::ReadPixels() {
    // Taken before the pixels exist: for a texture with nothing in it the look is empty, so the
    // new pixels are cleared before they are read.
    const Look look = CurrentLook();
    if (!EnsurePixels())
        return {};
    // Flattens a shown picture into the pixels but goes on showing the picture, so the look does
    // not change and `Changed` is not called.
    if (look.texture != pixels)
        Paint(*OpenRenderer(), pixels, look);
    return pixels.ReadPixels();
}

// Swaps the picture in without drawing; the placement is worked out from `mode` whenever the look
// is asked for.
void RenderTexture::ShowPicture(Texture shown, VideoAspectMode shownMode) {
    if (destroyed)
        return;
    shown.SetFilter(settings.filter);
    picture = std::move(shown);
    mode = shownMode;
    showsPicture = true;
    created = true;
    Changed();
}

// Lets go of the textures at once but keeps the object. From then on the `destroyed` flag makes
// creating, drawing, copying into it and showing pictures fail, and turns a second call into a
// no-op.
void Destroy(RenderTexture* texture) {
    if (!texture || texture->destroyed)
        return;
    texture->Release();
    texture->destroyed = true;
    texture->Expire();
    auto& registry = RunState<RenderTextureRegistry>();
    const auto found = std::find_if(registry.live.begin(), registry.live.end(),
                                    [texture](const auto& live) { return live.get() == texture; });
    if (found == registry.live.end())
        return;
    // Ownership moves before the erase, which would otherwise delete the object while pointers to
    // it may still be in use.
    registry.dying.push_back(std::move(*found));
    registry.live.erase(found);
}

// Textures that wait in `dying` are not counted.
int LiveRenderTextureCount() {
    const RenderTextureRegistry* registry = ExistingRunState<RenderTextureRegistry>();
    return registry ? static_cast<int>(registry->live.size()) : 0;
}

void DrawRenderTexture(Renderer& renderer, const Quad& quad, const RenderTexture& texture, const Rect& uv,
                       const Color& tint) {
    DrawLook(renderer, quad, texture.CurrentLook(), uv, tint);
}

void FreeDestroyedRenderTextures() {
    if (RenderTextureRegistry* registry = ExistingRunState<RenderTextureRegistry>())
        registry->dying.clear();
}

}  // namespace Reelplot::Engine
