#pragma once

#include "app/scene_settings.h"
#include "engine/base/launch_options.h"

#include <atomic>
#include <memory>

namespace Reelplot::Engine {
class Window;
}

namespace Reelplot {

/// One run of the game: the window (or, for a stepped run, a headless screen), the engine's services, the scenes.
/// `reelplot` runs it in real time; the test driver steps it frame by frame. Ending it quits the game as closing the
/// window does and leaves no state behind, so that another run can start in the same process.
class GameHost {
public:
    GameHost(Engine::LaunchOptions options, SceneSettings settings);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;
    ~GameHost();

    /// Builds the start scene, with the start hooks around it.
    void Start();
    void Frame();
    void RunUntilQuit();
    /// As closing the window: the game hears it is quitting, and the loop stops after this frame.
    void Quit();
    /// Quits once `flag` is set, say by a signal handler.
    void AddQuitSignal(const std::atomic<bool>& flag);

    Engine::Window& Window() { return *window; }

private:
    void DrainUploads();

    std::unique_ptr<Engine::Window> window;
    bool quitSent = false;
};

}  // namespace Reelplot
