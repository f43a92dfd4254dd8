#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

namespace Engine {
class AudioListener;
class Button;
class Text;
}  // namespace Engine

/// A button beside a text that switches all the game's sound on and off. The switch is the sound manager's, so a
/// change made here or anywhere else reaches every sound at once.
class VolumeToggler : public Component {
public:
    Handle<Button> toggleButton;
    Handle<Text> statusText;
    std::string onText = "音量：开";
    std::string offText = "音量：关";
    std::string volumeStateKey = "VolumeEnabled";

    void ToggleVolume();
    void SetVolumeEnabled(bool enabled);
    bool IsVolumeEnabled() const { return volumeEnabled; }
    void SaveVolumeState();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSwitchChanged(bool enabled);
    void ShowState();

    bool volumeEnabled = true;
    /// Only looked for, so that a scene that lacks one is told: the volume the switch sets is global either way.
    Handle<AudioListener> audioListener;
};

}  // namespace Reelplot
