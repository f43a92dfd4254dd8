#pragma once

// The renderer's own state, shared by the drawing code of the engine. Not for the game: it names SDL's types.

#include "engine/base/names.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Reelplot::Engine {

class Renderer;
class Window;

struct Texture::Data {
    enum class Kind { Pixels, Target, Yuv };

    SDL_Texture* native = nullptr;
    Kind kind = Kind::Pixels;
    int width = 0;
    int height = 0;
    TextureFilter filter = TextureFilter::Bilinear;
    /// A YUV texture's chroma, interleaved for the upload.
    std::vector<std::uint8_t> chroma;

    Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data();
};

/// The window's renderer while a window is open.
struct GraphicsDevice {
    SDL_Window* window = nullptr;
    Window* open = nullptr;
    SDL_Renderer* renderer = nullptr;
    /// Drawing that is still batched must reach the GPU before a texture is changed or read.
    Renderer* drawing = nullptr;
    std::unordered_set<Texture::Data*> textures;
    int liveTextures = 0;

    /// Destroys every texture: their handles read as empty from now on.
    void DropTextures();
};

GraphicsDevice& Device();
/// The open renderer; throws when no window is open.
SDL_Renderer* RequireRenderer();
/// Sends batched drawing to the GPU.
void FlushDrawing();

}  // namespace Reelplot::Engine
