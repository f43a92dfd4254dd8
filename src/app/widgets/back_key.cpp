/*
 * Gives a panel a back key handler that presses its close button, so both ways of closing run the
 * same code.
 */
#include "app/widgets/back_key.h"

#include "engine/base/handle.h"
#include "engine/ui/button.h"
#include "ui/common/back_button_handler.h"

namespace Reelplot {

BackButtonHandler& CloseOnBackKey(Engine::GameObject& panel, Engine::Button& close, const std::string& name,
                                  int priority) {
    BackButtonHandler& handler = panel.AddComponent<BackButtonHandler>();
    handler.listenerName = name;
    handler.priority = priority;
    // A handle instead of a reference: once the button is gone, the key press does nothing.
    handler.OnBackButtonPressed.Add(&panel, [button = Handle<Engine::Button>(&close)] {
        if (button)
            button->Press();
    });
    return handler;
}

}  // namespace Reelplot
