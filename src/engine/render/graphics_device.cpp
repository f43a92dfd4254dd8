/*
 * Tracks the textures of a run and decides what becomes of their native SDL textures. Each texture
 * record enters itself in the device's set on construction and leaves it on destruction, when its
 * native texture is destroyed or, for video, kept as a spare. A null renderer means the native
 * textures are already gone, so nothing is destroyed then.
 */
#include "engine/render/graphics_device.h"

#include "engine/base/run_state.h"

#include <SDL.h>

#include <stdexcept>

namespace Reelplot::Engine {

Texture::Data::Data() {
    GraphicsDevice& device = Device();
    device.textures.insert(this);
    ++device.liveTextures;
}

Texture::Data::~Data() {
    GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    if (!device)
        return;  // The run is over; its textures went with its renderer.
    device->textures.erase(this);
    --device->liveTextures;
    if (!native)
        return;
    FlushDrawing();  // Batched drawing may still use it.
    if (kind == Kind::Yuv)
        device->KeepSpareVideoTexture(native);
    else
        SDL_DestroyTexture(native);
}

void GraphicsDevice::DropTextures() {
    for (Texture::Data* texture : textures) {
        if (texture->native && renderer)
            SDL_DestroyTexture(texture->native);
        // The record outlives its native texture; the null makes its destructor skip the release,
        // while liveTextures still counts it.
        texture->native = nullptr;
    }
    if (renderer)
        for (SDL_Texture* spare : spareVideoTextures)
            SDL_DestroyTexture(spare);
    spareVideoTextures.clear();
}

void GraphicsDevice::KeepSpareVideoTexture(SDL_Texture* native) {
    if (!renderer)
        return;  // The window closed: the renderer took its textures with it.
    spareVideoTextures.push_back(native);
    // With a limit of 2, a third spare pushes out the oldest, at the front.
    if (spareVideoTextures.size() > spareVideoTextureLimit) {
        SDL_DestroyTexture(spareVideoTextures.front());
        spareVideoTextures.erase(spareVideoTextures.begin());
    }
}

SDL_Texture* GraphicsDevice::TakeSpareVideoTexture(int width, int height) {
    for (auto spare = spareVideoTextures.begin(); spare != spareVideoTextures.end(); ++spare) {
        int spareWidth = 0, spareHeight = 0;
        SDL_QueryTexture(*spare, nullptr, nullptr, &spareWidth, &spareHeight);
        // A failed query leaves both sizes at 0, which matches no real request.
        if (spareWidth == width && spareHeight == height) {
            SDL_Texture* taken = *spare;
            // Erasing invalidates the iterator, so the pointer is copied out first and the loop
            // ends here.
            spareVideoTextures.erase(spare);
            // Drawn as a new one would be; its picture is replaced by the caller.
            SDL_SetTextureBlendMode(taken, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(taken, 255, 255, 255);
            SDL_SetTextureAlphaMod(taken, 255);
            return taken;
        }
    }
    return nullptr;
}

GraphicsDevice& Device() {
    return RunState<GraphicsDevice>();
}

SDL_Renderer* RequireRenderer() {
    SDL_Renderer* renderer = Device().renderer;
    if (!renderer)
        throw std::logic_error("textures need an open window");
    return renderer;
}

}  // namespace Reelplot::Engine
