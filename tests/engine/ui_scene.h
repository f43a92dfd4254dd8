#pragma once

// Small scenes for the UI's tests: a canvas in pixels, boxes placed from the screen's centre, and pointer gestures
// through the same injection path the test driver uses.

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "support/engine_run.h"

#include <string>

namespace Reelplot::Testing {

/// A root canvas of 1280 x 720 units on a screen of as many pixels, taking taps.
inline GameObject& MakeCanvas(const std::string& name = "Canvas") {
    GameObject& canvas = GameObject::Create(name);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    return canvas;
}

/// A box of `size` whose centre is `offset` from its parent's centre (Y up).
inline GameObject& MakeBox(const std::string& name, GameObject& parent, Vector2 offset, Vector2 size) {
    GameObject& box = GameObject::Create(name, &parent);
    box.Transform().SetAnchoredPosition(offset);
    box.Transform().SetSizeDelta(size);
    return box;
}

/// A box with a plain image, which takes taps.
inline GameObject& MakePanel(const std::string& name, GameObject& parent, Vector2 offset, Vector2 size) {
    GameObject& box = MakeBox(name, parent, offset, size);
    box.AddComponent<Image>();
    return box;
}

/// The screen's centre plus an offset, in pixels, Y up.
inline Vector2 FromCenter(Vector2 offset) {
    const ScreenSize screen = Screen();
    return Vector2{screen.width / 2.0f, screen.height / 2.0f} + offset;
}

/// Pointer gestures, one frame per step, as the driver performs them.
struct Pointer {
    EngineRun& run;

    void Down(Vector2 at) {
        InputInjection::PointerMove(at);
        InputInjection::PointerDown(at);
        run.Frames(1);
    }
    void Up(Vector2 at) {
        InputInjection::PointerUp(at);
        run.Frames(1);
    }
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
    /// Pressed at `from`, moved in `steps` frames to `to`, released there.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Down(from);
        for (int step = 1; step <= steps; ++step) {
            InputInjection::PointerMove(Vector2::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
            run.Frames(1);
        }
        Up(to);
    }
};

}  // namespace Reelplot::Testing
