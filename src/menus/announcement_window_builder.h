#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

class AnnouncementWindow;

/// Builds an announcement window entirely in code, with fixed figures, as it is created: an overlay canvas
/// "AnnouncementCanvas" holding the hidden window "AnnouncementWindow" (title, text, close button). The window's
/// component sits on the canvas, which stays active, so that it runs its start-up check; its four parts are handed
/// to it directly.
class AnnouncementWindowBuilder : public Component {
public:
    static constexpr int CanvasSortingOrder = 100;

    void Awake() override;

    GameObject* BuiltCanvas() const { return canvas.Get(); }
    AnnouncementWindow* BuiltWindow() const { return window.Get(); }

private:
    Handle<GameObject> canvas;
    Handle<AnnouncementWindow> window;
};

}  // namespace Reelplot
