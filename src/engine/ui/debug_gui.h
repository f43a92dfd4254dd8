#pragma once

#include "engine/base/handle.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace Reelplot::Engine {

/// One frame of an immediate-mode panel: each call places the next control below the last, within the current area.
/// Places and sizes are units of the 1920 x 1080 reference from the screen's top left, scaled with the screen as the
/// game's canvases are.
class DebugGuiFrame {
public:
    /// Controls go inside this rectangle (x, y from the screen's top left) until `EndArea`, over a translucent
    /// backdrop as tall as what they take. A control that would pass the rectangle's bottom starts a new column to the
    /// right of it, so that a long panel stays readable on the screen.
    void BeginArea(const Rect& area);
    void EndArea();
    void Label(std::string_view text);
    /// A label on a panel.
    void Box(std::string_view text);
    /// True in the frame after the button was tapped.
    bool Button(std::string_view text);
    void Space(float pixels);

private:
    static constexpr size_t noBackdrop = static_cast<size_t>(-1);

    /// The top left of the next control of `height`, from the area's top left, moving on past it.
    Vector2 Advance(float height);

    Rect area;
    float cursor = 0;
    int column = 0;
    /// The height of the tallest column before the current one.
    float tallest = 0;
    /// The backdrop of the area begun last, by its place among the frame's controls.
    size_t backdrop = noBackdrop;
};

/// Developer panels drawn over everything after each frame, written as code that runs every frame and says what to
/// show: `DebugGui::Add(this, [this](DebugGuiFrame& gui) { if (gui.Button("Skip")) Skip(); })`. They are made of the
/// ordinary widgets, kept from frame to frame, so that a panel that shows the same costs no drawing.
class DebugGui {
public:
    /// Runs `draw` every frame while `owner` lives.
    static void Add(Observed owner, std::function<void(DebugGuiFrame& gui)> draw);
    /// Text size of the controls, in reference units.
    static void SetFontSize(float pixels);
};

}  // namespace Reelplot::Engine
