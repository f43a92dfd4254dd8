#pragma once

#include "engine/base/handle.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A button as a script sees it.
struct VisibleButton {
    std::string name;
    /// The text of its first text below it, markup taken out.
    std::string text;
    bool interactable = true;
    /// The centre of its visible part, as fractions of the screen from its top left.
    Vector2 at;
    /// Whether a tap at `at` would reach it: false when something that takes taps lies over it there, such as a
    /// modal's backdrop.
    bool reachable = true;
    Handle<GameObject> object;
};

/// What a player could see and tap now, for the test driver and for checks. Visible means active, on a canvas, on
/// screen and not clipped away, and not fully transparent (its colour, fades and canvas groups together); surfaces
/// are listed bottom first, objects in hierarchy order.
class UiQuery {
public:
    /// Every visible, non-empty text, markup taken out.
    static std::vector<std::string> VisibleTexts();
    static std::vector<VisibleButton> VisibleButtons();

    /// The visible text equal to `text`, else the first that contains it; null for none.
    static GameObject* FindVisibleText(std::string_view text);
    /// The first visible object of that name.
    static GameObject* FindVisibleByName(std::string_view name);
    /// The part of an object that shows, in screen pixels (Y up, from the bottom left); empty when it does not show.
    static Rect VisibleArea(const GameObject& object);
    /// The top-most object that takes a tap at this screen point.
    static GameObject* HitTest(Vector2 screen);
};

}  // namespace Reelplot::Engine
