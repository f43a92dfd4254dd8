#pragma once

#include "engine/base/color.h"

namespace Reelplot::Engine {

class Renderer;
class Window;

/// Draws the UI: every canvas by sort order, each object after its parent, through canvas groups, masks and clips.
/// The draw step draws only when something changed since the last picture (a move, a colour, a text, a new video
/// picture), so that a still screen costs next to nothing; with no window attached it only keeps track, and
/// `RenderScreen` draws on demand, as a screenshot needs.
class UiScreen {
public:
    /// Draws into this window from now on, presenting each new picture. The window detaches itself by closing.
    static void AttachWindow(Window& window);
    static void DetachWindow();

    /// Draws the whole UI now into the renderer's current target, cleared first. Without an argument, into the open
    /// window's screen; false when there is none.
    static void RenderScreen(Renderer& renderer);
    static bool RenderScreen();

    /// Whether what shows changed since the last picture.
    static bool NeedsRedraw();
    /// Makes the next draw step draw, for changes the UI cannot see (a new picture in a texture it shows).
    static void RequestRedraw();
    /// Pictures drawn in this run.
    static int DrawCount();

    static void SetClearColor(const Color& color);
};

}  // namespace Reelplot::Engine
