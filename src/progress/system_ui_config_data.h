#pragma once

#include <string>

namespace Reelplot {

/// The icon and click sound of a system button.
struct SystemUIButtonConfig {
    /// Off: the button uses none of the configured icon or sound.
    bool enabled = true;
    std::string iconPath;
    std::string clickSoundPath;
    /// Clamped to 0..1 by the button.
    float clickSoundVolume = 1;

    template <class Fields>
    void Describe(Fields& f) {
        f("enabled", enabled);
        f("iconPath", iconPath);
        f("clickSoundPath", clickSoundPath);
        f("clickSoundVolume", clickSoundVolume);
    }
};

/// The icon and sounds of the currency display.
struct SystemUICurrencyConfig {
    bool enabled = true;
    std::string iconPath;
    /// Played when the amount grows.
    std::string addSoundPath;
    float addSoundVolume = 1;
    /// Played when it shrinks.
    std::string subtractSoundPath;
    float subtractSoundVolume = 1;
    /// Played while the shown number changes.
    std::string updateNumberSoundPath;
    float updateNumberSoundVolume = 1;

    template <class Fields>
    void Describe(Fields& f) {
        f("enabled", enabled);
        f("iconPath", iconPath);
        f("addSoundPath", addSoundPath);
        f("addSoundVolume", addSoundVolume);
        f("subtractSoundPath", subtractSoundPath);
        f("subtractSoundVolume", subtractSoundVolume);
        f("updateNumberSoundPath", updateNumberSoundPath);
        f("updateNumberSoundVolume", updateNumberSoundVolume);
    }
};

/// The document "SystemUIConfig".
struct SystemUIConfigData {
    SystemUIButtonConfig shopButton;
    SystemUIButtonConfig backpackButton;
    SystemUICurrencyConfig currency;

    template <class Fields>
    void Describe(Fields& f) {
        f("shopButton", shopButton);
        f("backpackButton", backpackButton);
        f("currency", currency);
    }
};

}  // namespace Reelplot
