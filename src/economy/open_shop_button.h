#pragma once

#include "economy/system_ui_button_style.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot {

namespace Engine {
class Button;
class Image;
}  // namespace Engine

/// Gives the shop button its configured icon and click sound; opening the shop is another binding on the button.
class OpenShopButton : public Component {
public:
    /// The button's own image when not set.
    Handle<Image> buttonIcon;
    bool applyIconFromConfig = true;
    bool playClickSoundFromConfig = true;

    const SystemUIButtonStyle& Style() const { return style; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTapped();

    Handle<Button> button;
    SystemUIButtonStyle style;
    bool registered = false;
};

}  // namespace Reelplot
