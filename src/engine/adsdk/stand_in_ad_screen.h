#pragma once

#include "engine/base/handle.h"
#include "engine/base/names.h"

#include <string>

namespace Reelplot::Engine {
class GameObject;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::Engine::Detail {

/// The placeholder of the ad on screen: a canvas of its own above every other, that takes every tap, says plainly
/// that no real ad network is connected, counts down, and offers skip, close and the ad's own bar. It goes with
/// this object, and outlives scene loads meanwhile.
class StandInAdScreen {
public:
    StandInAdScreen(const std::string& kindName, const std::string& codeId);
    StandInAdScreen(const StandInAdScreen&) = delete;
    StandInAdScreen& operator=(const StandInAdScreen&) = delete;
    ~StandInAdScreen();

    /// Below 0: an ad that does not count down.
    void ShowSecondsLeft(double seconds);

    static constexpr int sortOrder = 32767;

private:
    Handle<GameObject> root;
    Handle<Text> countdown;
    int shownSeconds = -2;
};

}  // namespace Reelplot::Engine::Detail
