#pragma once

#include "engine/base/handle.h"
#include "loading/asset.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

struct SystemUIButtonConfig;

/// The configured icon and click sound of a system button (the backpack, the shop), as both buttons apply them.
struct SystemUIButtonStyle {
    AudioClipRef configuredClickClip;
    std::string configuredClickSoundPath;
    float configuredClickSoundVolume = 1;

    /// Applies a record: shows its icon on `icon` (when given) and prepares its click sound (when `withSound`). A
    /// missing or disabled record only forgets the sound. `stillWanted` tells a late icon load whether to apply.
    void Apply(const SystemUIButtonConfig* config, Handle<Image> icon, bool withSound,
               std::function<bool()> stillWanted);
    /// Plays the click sound, loading it again when the earlier load found nothing.
    void PlayClick();
};

}  // namespace Reelplot
