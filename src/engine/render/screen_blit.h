#pragma once

// Shows the screen's picture in the window by copying it on the GPU, where the driver allows it. Not for the game.

struct SDL_Renderer;
struct SDL_Texture;

namespace Reelplot::Engine {

/// Copies `screen` (a render target of exactly the window's drawable size) into the window's back buffer with
/// OpenGL's framebuffer blit, leaving SDL's renderer in the state it expects. A copy of the same size is the same
/// pixels as drawing the picture over the window with nearest sampling, but it is no drawing: a software rasteriser
/// then copies memory in place of shading every pixel. False, having done nothing, when the renderer is not OpenGL
/// or the blit cannot be set up; the caller then draws the picture.
bool BlitScreen(SDL_Renderer* renderer, SDL_Texture* screen, int width, int height);

}  // namespace Reelplot::Engine
