#pragma once

#include "engine/base/handle.h"
#include "engine/media/audio_source.h"
#include "engine/scene/component.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

/// The click of the game's buttons: scenes bind `PlayOnce` to their buttons. It plays the configured click and then
/// asks for the button vibration.
class ButtonSoundEffect : public Component {
public:
    /// Played when the configured sound cannot be found.
    AudioClipRef externalFallbackClip;
    /// The built-in click when neither of the above is there.
    std::string defaultResourcePath = "Audio/ButtonSE";
    Handle<AudioSource> audioSource;

    /// The registered instance, or null.
    static ButtonSoundEffect* Instance();

    void PlayOnce();
    /// The next click reads the settings again.
    void ResetCachedConfig();

    void Awake() override;
    void OnDestroy() override;

private:
    void ResolveClip();

    AudioClipRef resolvedClip;
    float resolvedVolume = 1;
    bool configLoaded = false;
};

}  // namespace Reelplot
