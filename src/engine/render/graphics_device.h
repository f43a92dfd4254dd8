#pragma once

// The renderer's own state, shared by the drawing code of the engine. Not for the game: it names SDL's types.

#include "engine/base/names.h"
#include "engine/render/texture.h"

#include <cstddef>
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
    /// Native textures made in this run; a kept video texture taken again is not made anew.
    int madeTextures = 0;
    /// Video textures let go of, oldest first, kept for the next video picture of their size. A change of clip lets
    /// go of a player's texture and needs another of the same size; the software renderer keeps part of every
    /// texture destroyed after it was drawn, so one made anew at each change would cost memory that never comes back.
    std::vector<SDL_Texture*> spareVideoTextures;
    static constexpr std::size_t spareVideoTextureLimit = 2;

    /// Destroys every texture: their handles read as empty from now on.
    void DropTextures();
    /// Keeps a video texture let go of for a later one of its size, else destroys it.
    void KeepSpareVideoTexture(SDL_Texture* native);
    /// A kept video texture of this size, taken out of the spares, or null.
    SDL_Texture* TakeSpareVideoTexture(int width, int height);
};

GraphicsDevice& Device();
/// The open renderer; throws when no window is open.
SDL_Renderer* RequireRenderer();
/// Sends batched drawing to the GPU.
void FlushDrawing();

}  // namespace Reelplot::Engine
