/*
 * Puts a configured icon and click sound on a system button. `Apply` sets the sprite it can load
 * now and lets a preload set it again later, while the sound is kept as a path, a volume and a
 * clip. `PlayClick` works from those three alone, so it can retry the load long after the record
 * was applied.
 */
#include "economy/system_ui_button_style.h"

#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "progress/system_ui_config_data.h"
#include "progress/system_ui_config_manager.h"
#include "ui/common/sound_manager.h"

#include <algorithm>

namespace Reelplot {
namespace {

bool IsBlank(const std::string& text) {
    return Trim(text).empty();
}

}  // namespace

void SystemUIButtonStyle::Apply(const SystemUIButtonConfig* config, Handle<Image> icon, bool withSound,
                                std::function<bool()> stillWanted) {
    if (!config || !config->enabled) {
        // The icon already shown stays; with the path empty, `PlayClick` has nothing to load and
        // stays silent.
        configuredClickClip = nullptr;
        configuredClickSoundPath.clear();
        return;
    }
    if (Image* image = icon.Get()) {
        if (const SpriteRef sprite = SystemUIConfigManager::LoadSprite(config->iconPath))
            image->SetSprite(*sprite);
        if (!IsBlank(config->iconPath))
            SystemUIConfigManager::PreloadSprite(config->iconPath,
                                                 [icon, stillWanted = std::move(stillWanted)](SpriteRef sprite) {
                                                     // The load may end after the image is destroyed or
                                                     // the button has moved on to another record; an
                                                     // empty `stillWanted` counts as yes.
                                                     if (sprite && icon && (!stillWanted || stillWanted()))
                                                         icon->SetSprite(*sprite);
                                                 });
    }
    configuredClickSoundPath = withSound ? config->clickSoundPath : std::string();
    // A configured 1.5 plays at 1, and -0.2 at 0.
    configuredClickSoundVolume = std::clamp(config->clickSoundVolume, 0.0f, 1.0f);
    configuredClickClip = nullptr;
    if (!IsBlank(configuredClickSoundPath)) {
        SystemUIConfigManager::PreloadAudioClip(configuredClickSoundPath);
        configuredClickClip = SystemUIConfigManager::LoadAudioClip(configuredClickSoundPath);
    }
}

void SystemUIButtonStyle::PlayClick() {
    if (!configuredClickClip && !IsBlank(configuredClickSoundPath))
        configuredClickClip = SystemUIConfigManager::LoadAudioClip(configuredClickSoundPath);
    if (!configuredClickClip)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(configuredClickClip, configuredClickSoundVolume);
}

}  // namespace Reelplot
