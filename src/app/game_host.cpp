/*
 * Brings up one run of the game around a window and takes it down in an order that lets the last
 * network requests leave. The constructor stores options and settings, starts the services, then
 * attaches the window and registers the scenes; Start and the frame calls drive what it built.
 * Quit and the destructor share quitSent, so the game hears of quitting once.
 */
#include "app/game_host.h"

#include "app/scenes/scenes.h"
#include "engine/base/run_state.h"
#include "engine/input/input.h"
#include "engine/media/media_services.h"
#include "engine/net/http_client.h"
#include "engine/platform/allocator_pools.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_screen.h"

#include <chrono>

namespace Reelplot {

using namespace Engine;

GameHost::GameHost(LaunchOptions options, SceneSettings settings) {
    LimitAllocatorPools();
    // Must precede the two stores below: the scene settings live in run state, which this call
    // ends.
    EndRun();
    // Copied before settings is moved from below.
    options.productName = settings.productName;
    SetLaunchOptions(std::move(options));
    CurrentSceneSettings() = std::move(settings);

    StartEngineServices();
    StartMediaServices();
    Input::Install();
    Input::SetQuitHandler([this] { Quit(); });
    window = std::make_unique<Engine::Window>();
    SetScreenSize(window->Width(), window->Height());
    FrameLoop::AddStep(FrameStep::Input, [this] {
        if (window->Poll()) {
            SetScreenSize(window->Width(), window->Height());
            UiScreen::RequestRedraw();
        }
    });
    UiScreen::AttachWindow(*window);
    UiScreen::SetClearColor({0, 0, 0, 1});
    RegisterScenes();
}

GameHost::~GameHost() {
    if (!quitSent)
        Application::SendQuit();
    // Follows SendQuit, whose listeners may still queue requests, and precedes the stop of the
    // services.
    DrainUploads();
    Application::TearDown();
    StopEngineServices();
    UiScreen::DetachWindow();
    window.reset();
    EndRun();
}

void GameHost::Start() {
    Application::StartFirstScene(CurrentSceneSettings().startScene);
}

void GameHost::Frame() {
    FrameLoop::RunFrame();
}

void GameHost::RunUntilQuit() {
    FrameLoop::RunUntilQuit();
}

void GameHost::Quit() {
    if (!quitSent) {
        quitSent = true;
        Application::SendQuit();
    }
    FrameLoop::RequestQuit();
}

void GameHost::AddQuitSignal(const std::atomic<bool>& flag) {
    // The step keeps a reference, so the flag must outlive the frame loop's steps. While it stays
    // set, Quit runs on every frame, which quitSent makes harmless.
    FrameLoop::AddStep(FrameStep::Input, [this, &flag] {
        if (flag)
            Quit();
    });
}

/// What the game sent last, such as the end of the player's session, gets a moment to leave.
void GameHost::DrainUploads() {
    // Leaves as soon as nothing is pending; otherwise the deadline is tested between rounds, so
    // the last round may end slightly after it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (Http().PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        WaitForNewHttpRequests(0.05f);
        PollHttp();
    }
}

}  // namespace Reelplot
