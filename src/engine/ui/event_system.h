#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/ui/pointer_event.h"

#include <vector>

namespace Reelplot::Engine {

/// Hands the frame's input to the UI in the input step: pointer presses, releases, moves, drags and wheel steps to
/// the handlers above what the pointer is over, and keys and text to the selected object. A button fires on release
/// over what it pressed; once a press moves past the drag threshold, the drag handler above it (a scroll view) takes
/// over and the press is let go without a click.
class EventSystem {
public:
    static GameObject* SelectedObject();
    /// Deselects the old object and selects the new one (null for none).
    static void SetSelectedObject(GameObject* object);

    /// Whether the mouse (or a finger) is over a graphic that takes taps.
    static bool IsPointerOverUi(int pointerId = -1);
    /// The pointer's state as the UI last handled it; null for a pointer it has not seen.
    static const PointerEventData* Pointer(int pointerId = -1);


    /// While off, events are not handed on (the game's own input still sees them).
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
};

/// Calls a handler interface on every enabled component of an object that implements it, and finds the nearest object
/// up from one that has such a component.
class ExecuteEvents {
public:
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call call) {
        if (!object)
            return false;
        bool handled = false;
        const Handle<GameObject> alive(object);
        for (const Handle<Component>& component : Handlers<Handler>(*object)) {
            if (!alive)
                break;
            if (Component* target = component.Get(); target && target->IsActiveAndEnabled()) {
                // An exception from the game's handler is logged, and the event goes on to the others.
                Lifecycle::Call(*target, "pointer or key handler",
                                [&call, target] { call(*dynamic_cast<Handler*>(target)); });
                handled = true;
            }
        }
        return handled;
    }

    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* current = object; current; current = current->Parent())
            if (!Handlers<Handler>(*current).empty())
                return current;
        return nullptr;
    }

private:
    template <class Handler>
    static std::vector<Handle<Component>> Handlers(const GameObject& object) {
        std::vector<Handle<Component>> found;
        for (Component* component : object.GetComponents<Component>())
            if (dynamic_cast<Handler*>(component) && component->IsActiveAndEnabled())
                found.emplace_back(component);
        return found;
    }
};

}  // namespace Reelplot::Engine
