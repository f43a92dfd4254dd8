/*
 * Applies the configured icon and click sound to the shop button each time it is enabled, and
 * listens for taps only between OnEnable and OnDisable.
 */
#include "economy/open_shop_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progress/system_ui_config_manager.h"

namespace Reelplot {

void OpenShopButton::Awake() {
    button = GetComponent<Button>();
    if (!buttonIcon)
        buttonIcon = GetComponent<Image>();
}

void OpenShopButton::OnEnable() {
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    Handle<OpenShopButton> self(*this);
    // A null image leaves the style no icon to change, while the configuration is still passed for
    // the sound.
    style.Apply(&SystemUIConfigManager::GetShopButtonConfig(), applyIconFromConfig ? buttonIcon : nullptr,
                playClickSoundFromConfig, [self] { return self && self->IsActiveAndEnabled(); });
    if (Button* target = button.Get()) {
        // Removing an earlier binding first keeps a single one, so a tap plays the sound once.
        if (registered)
            target->onClick.Remove(this, &OpenShopButton::OnTapped);
        target->onClick.Add(this, &OpenShopButton::OnTapped);
        registered = true;
    }
}

void OpenShopButton::OnDisable() {
    if (Button* target = button.Get(); target && registered)
        target->onClick.Remove(this, &OpenShopButton::OnTapped);
    registered = false;
}

void OpenShopButton::OnTapped() {
    if (playClickSoundFromConfig)
        style.PlayClick();
}

}  // namespace Reelplot
