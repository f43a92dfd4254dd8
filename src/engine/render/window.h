#pragma once

#include "engine/base/handle.h"
#include "engine/base/names.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Engine {

struct WindowSettings {
    std::string title;
    /// In pixels of the screen's picture.
    int width = 0;
    int height = 0;
    /// No window is shown; the screen's picture is still drawn and can be read.
    bool headless = false;

    /// From the run's launch options: the product's name, the screen size, and headless for a stepped run.
    static WindowSettings FromLaunch();
};

/// The game's window and its GPU renderer; one at a time. At full scale the screen is the window's back buffer, drawn
/// straight into as a video player draws its pictures: a copy of a whole screen each frame would cost a software
/// rasteriser as much as drawing it. At a smaller render scale, and headless (SDL's offscreen driver: OpenGL without a
/// display), the screen is a picture of its own, which `Present` stretches over the window. Either way a frame is
/// drawn whole and only when something changed, and a headless run gives the same pixels as a window. The first
/// window starts SDL's video for the whole process, so later windows use the same driver.
class Window {
public:
    /// Throws `std::runtime_error` when no window or renderer can be made, and `std::logic_error` when one is open.
    explicit Window(const WindowSettings& settings = WindowSettings::FromLaunch());
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool IsHeadless() const;
    /// The open window, or null.
    static Window* Open();

    /// The screen's size in pixels: the drawable size of a high-DPI window, times the render scale.
    int Width() const;
    int Height() const;

    Renderer& Graphics();

    /// Shows the frame drawn since the last `Present`, stretched over the window at a smaller render scale. A window
    /// drawn into keeps no picture of its own, so a frame is drawn before each `Present`. Does nothing headless.
    void Present();

    /// True: the display does not sleep while the game runs; false: the system's own setting. SDL's screen-saver
    /// switch, which holds for the whole process.
    void SetKeepScreenOn(bool keepOn);
    bool KeepsScreenOn() const;

    /// Draws the screen's picture at this fraction of the window's pixels in each direction (1: every pixel), to spare
    /// the GPU; `Present` stretches it over the window. Held to 0.01..1, and 1 for what is no number. A change of
    /// the screen's size tells the listeners, as a resize does.
    void SetRenderScale(float scale);
    float RenderScale() const;

    /// Picks up a change of the window's size: once a frame, after events. True, and every listener told, when the
    /// screen's size changed, which clears it and so calls for a redraw.
    bool Poll();
    /// Resizes the window, or a headless screen.
    void Resize(int width, int height);
    /// Calls `listener` with the new size after each change, while `owner` lives.
    void OnResized(Observed owner, std::function<void(int width, int height)> listener);

    /// The screen as last drawn; in a window at full scale, read it before `Present`, which hands the back buffer over.
    /// Frames start opaque, so its alpha is 1 wherever they were cleared to opaque.
    PixelBuffer Screenshot();
    bool SaveScreenshot(const std::string& path);

private:
    struct Native;

    void ResizeScreen(int width, int height);
    /// Makes the screen the render scale of the window's pixels, when it is not already.
    bool FitScreen();
    /// Whether a screen of this size is the window's back buffer: a shown window's, at its full size.
    bool DrawsIntoWindow(int width, int height) const;

    std::unique_ptr<Native> native;
    std::unique_ptr<Renderer> renderer;
    bool headless = false;
    /// The window's drawable size (headless: the size asked for), of which the screen is `renderScale`.
    int fullWidth = 1;
    int fullHeight = 1;
    float renderScale = 1;
    std::vector<std::pair<Lifeline, std::function<void(int, int)>>> resizeListeners;
};

}  // namespace Reelplot::Engine
