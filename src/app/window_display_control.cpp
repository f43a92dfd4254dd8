#include "app/window_display_control.h"

#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/ui_screen.h"
#include "foundation/port.h"

namespace Reelplot {

using namespace Engine;

void WindowDisplayControl::Awake() {
    Port<DisplayControl>::Connect(*this);
}

void WindowDisplayControl::SetKeepScreenOn(bool keepOn) {
    if (Window* window = Window::Open())
        window->SetKeepScreenOn(keepOn);
}

void WindowDisplayControl::SetRenderBufferScale(float scale) {
    Window* window = Window::Open();
    if (!window)
        return;
    window->SetRenderScale(scale);
    // Layout and taps are measured in the screen's pixels, which the scale has just changed.
    SetScreenSize(window->Width(), window->Height());
    UiScreen::RequestRedraw();
}

}  // namespace Reelplot
