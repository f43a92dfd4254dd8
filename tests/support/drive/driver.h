#pragma once

#include "engine/adsdk/ad_stand_in.h"
#include "engine/base/launch_options.h"
#include "engine/json/json.h"

#include <memory>
#include <optional>
#include <string>

namespace Reelplot {
class GameHost;
}

namespace Reelplot::Testing {

/// The game under a script: each command is one JSON object, each answer one JSON object, `{"ok":true,…}` or
/// `{"ok":false,"error":"…"}`. The game starts at the first command that lets time pass, so that `store` can prepare
/// saved data; every frame is 1/60 s on every clock. The playthrough tests use it as a library.
///
/// `state` lists each visible button as `{"name", "text", "enabled", "at", "reachable"}`: `at` is the centre of what
/// shows of it, as fractions of the screen from its top left, and `reachable` says whether a tap there would reach it
/// rather than something over it, such as a modal's backdrop.
class Driver {
public:
    explicit Driver(Engine::LaunchOptions options);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    Engine::Json Handle(const Engine::Json& command);
    /// After `quit`, or once the game asked to quit.
    bool HasQuit() const { return quit; }

private:
    struct Commands;

    GameHost& Game();
    void Frames(int count);
    /// Sets the ad network's outcome asked for, once the game runs.
    void ApplyAdOutcome();

    Engine::LaunchOptions options;
    std::unique_ptr<GameHost> host;
    bool quit = false;
    /// How ads end, as the last `ads` command asked; kept across the game's start.
    std::optional<Engine::AdOutcome> adOutcome;
    /// The video nodes announced as played since the game started.
    Engine::Json trail = Engine::Json::array();
};

}  // namespace Reelplot::Testing
