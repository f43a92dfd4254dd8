#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace Reelplot::Engine {

/// A control that does something when tapped: `onClick` is raised on release over the button that was pressed, and
/// never after a drag took the press away.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    /// Raises `onClick` as a tap would, if the button can be used.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace Reelplot::Engine
