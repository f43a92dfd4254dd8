#include "engine/render/window.h"

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer_impl.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Reelplot::Engine {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

/// Starts SDL's video for the first window, which stays up for the process: it is the process's, not the run's.
/// Headless, it is the offscreen driver unless video is already running.
void StartVideo(bool headless) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0)
        Fail(headless ? "cannot start the offscreen video driver" : "cannot start video");
    // The OpenGL driver stays loaded too. Loading it again for every window would cost time, and unloading it
    // strands what the driver keeps in its own memory (leak checkers then report it).
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        LogWarning("cannot load OpenGL: {}", SDL_GetError());
}

}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    ~Native() {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
};

WindowSettings WindowSettings::FromLaunch() {
    const LaunchOptions& launch = Launch();
    return {launch.productName, launch.screenWidth, launch.screenHeight, launch.stepped};
}

Window::Window(const WindowSettings& settings) : native(std::make_unique<Native>()), headless(settings.headless) {
    GraphicsDevice& device = Device();
    if (device.renderer)
        throw std::logic_error("a window is already open");
    const int width = std::max(settings.width, 1), height = std::max(settings.height, 1);

    StartVideo(headless);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? SDL_WINDOW_HIDDEN : 0);
    native->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!native->window)
        Fail("cannot open a window");

    // The frame loop paces itself, so presenting must not wait for the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    native->renderer = SDL_CreateRenderer(native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!native->renderer)
        Fail("cannot make a GPU renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(native->renderer, &info);

    int screenWidth = width, screenHeight = height;
    if (!headless)
        SDL_GetRendererOutputSize(native->renderer, &screenWidth, &screenHeight);
    renderer.reset(
        new Renderer(std::make_unique<Renderer::Impl>(native->renderer, screenWidth, screenHeight, !headless)));

    fullWidth = screenWidth;
    fullHeight = screenHeight;
    device.window = native->window;
    device.open = this;
    device.renderer = native->renderer;
    device.drawing = renderer.get();
    LogInfo("window {}x{} ({} on {}{})", screenWidth, screenHeight, info.name, SDL_GetCurrentVideoDriver(),
            headless ? ", headless" : "");
}

Window::~Window() {
    if (GraphicsDevice* device = ExistingRunState<GraphicsDevice>()) {
        device->DropTextures();
        device->drawing = nullptr;
        device->renderer = nullptr;
        device->window = nullptr;
        device->open = nullptr;
    }
    renderer.reset();  // Its own textures go before the SDL renderer does.
}

Window* Window::Open() {
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    return device ? device->open : nullptr;
}

bool Window::IsHeadless() const {
    return headless;
}

int Window::Width() const {
    return renderer->impl->screenWidth;
}

int Window::Height() const {
    return renderer->impl->screenHeight;
}

Renderer& Window::Graphics() {
    return *renderer;
}

void Window::Present() {
    if (headless)
        return;
    Renderer::Impl& drawing = *renderer->impl;
    drawing.FlushBatch();
    drawing.deviceStateUnknown = true;
    SDL_SetRenderTarget(native->renderer, nullptr);
    // At full scale the frame was drawn straight into the window. A smaller render scale stretches the picture.
    if (drawing.screen) {
        SDL_SetTextureBlendMode(drawing.screen, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(native->renderer, drawing.screen, nullptr, nullptr);
    }
    SDL_RenderPresent(native->renderer);
}

void Window::SetKeepScreenOn(bool keepOn) {
    if (keepOn)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::KeepsScreenOn() const {
    return SDL_IsScreenSaverEnabled() == SDL_FALSE;
}

void Window::SetRenderScale(float scale) {
    renderScale = std::isfinite(scale) ? std::clamp(scale, 0.01f, 1.0f) : 1.0f;
    FitScreen();
}

float Window::RenderScale() const {
    return renderScale;
}

bool Window::Poll() {
    if (headless)
        return false;
    SDL_GetRendererOutputSize(native->renderer, &fullWidth, &fullHeight);
    return FitScreen();
}

void Window::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (headless) {
        fullWidth = width;
        fullHeight = height;
        FitScreen();
        return;
    }
    SDL_SetWindowSize(native->window, width, height);
    Poll();
}

bool Window::FitScreen() {
    // Scale 1 is the window's pixels exactly; a fraction keeps at least one pixel.
    const auto scaled = [this](int full) {
        return renderScale == 1.0f ? full : std::max(1, static_cast<int>(std::lround(full * double{renderScale})));
    };
    const int width = scaled(fullWidth), height = scaled(fullHeight);
    const bool intoWindow = DrawsIntoWindow(width, height);
    if (width == Width() && height == Height() && intoWindow == !renderer->impl->screen)
        return false;
    ResizeScreen(width, height);
    return true;
}

bool Window::DrawsIntoWindow(int width, int height) const {
    return !headless && width == fullWidth && height == fullHeight;
}

void Window::OnResized(Observed owner, std::function<void(int width, int height)> listener) {
    resizeListeners.emplace_back(std::move(owner.life), std::move(listener));
}

void Window::ResizeScreen(int width, int height) {
    if (!renderer->impl->ResizeScreen(width, height, DrawsIntoWindow(width, height))) {
        LogError("cannot resize the screen to {}x{}: {}", width, height, SDL_GetError());
        return;
    }
    std::erase_if(resizeListeners, [](const auto& listener) { return !listener.first.IsAlive(); });
    // A listener may add another, so go by index over a snapshot of the count.
    const std::size_t count = resizeListeners.size();
    for (std::size_t index = 0; index < count; ++index) {
        const auto [life, listener] = resizeListeners[index];
        if (life.IsAlive())
            listener(width, height);
    }
}

PixelBuffer Window::Screenshot() {
    return renderer->ReadScreen();
}

bool Window::SaveScreenshot(const std::string& path) {
    return SavePng(Screenshot(), path);
}

}  // namespace Reelplot::Engine
