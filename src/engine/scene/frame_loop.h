#pragma once

#include "engine/base/names.h"

#include <functional>

namespace Reelplot::Engine {

/// Where an engine service hooks into a frame. A frame runs: input and UI events, finished requests and media
/// notices, start hooks, updates, routines, tweens, late updates, layout, drawing, end-of-frame routines, destruction
/// (with a pending scene load).
enum class FrameStep { Input, Notices, Layout, Draw };

class FrameLoop {
public:
    /// Adds an engine service's work to a step; services of one step run in the order they were added.
    static void AddStep(FrameStep step, std::function<void()> run);
    static void RunFrame();
    /// Runs frames at the target frame rate until a quit is asked for.
    static void RunUntilQuit();
    static void RequestQuit();
    static bool QuitRequested();
};

}  // namespace Reelplot::Engine
