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
    if (native) {
        FlushDrawing();  // Batched drawing may still use it.
        SDL_DestroyTexture(native);
    }
}

void GraphicsDevice::DropTextures() {
    for (Texture::Data* texture : textures) {
        if (texture->native && renderer)
            SDL_DestroyTexture(texture->native);
        texture->native = nullptr;
    }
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
