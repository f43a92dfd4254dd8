/*
 * Connects a button and a status text to the sound manager's volume switch. A click only passes
 * the request on; the text follows when the manager's change event comes back through
 * `OnSwitchChanged`.
 */
#include "ui/common/volume_toggler.h"

#include "engine/base/log.h"
#include "engine/media/audio_listener.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/common/sound_manager.h"

namespace Reelplot {

void VolumeToggler::Awake() {
    audioListener = FindObjectOfType<AudioListener>();
    if (!audioListener)
        LogWarning("【音量系统】场景中未找到AudioListener组件");
    if (SoundManager* sound = SoundManager::Instance()) {
        // Copies the current state, so the text is right before any event comes. Without a sound
        // manager the field keeps its default and the text shows `onText`.
        volumeEnabled = sound->IsVolumeEnabled();
        sound->OnVolumeEnabledChanged.Add(this, &VolumeToggler::OnSwitchChanged);
    }
    if (Button* button = toggleButton.Get())
        button->onClick.Add(this, &VolumeToggler::ToggleVolume);
    ShowState();
}

void VolumeToggler::OnDestroy() {
    if (Button* button = toggleButton.Get())
        button->onClick.Remove(this, &VolumeToggler::ToggleVolume);
}

void VolumeToggler::ToggleVolume() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->ToggleVolume();
}

// Leaves `volumeEnabled` alone, so `IsVolumeEnabled` reports the last state heard from the
// manager, not the one asked for.
void VolumeToggler::SetVolumeEnabled(bool enabled) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SetVolumeEnabled(enabled);
}

void VolumeToggler::SaveVolumeState() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->SaveVolumeSettings();
}

void VolumeToggler::OnSwitchChanged(bool enabled) {
    volumeEnabled = enabled;
    ShowState();
}

void VolumeToggler::ShowState() {
    if (Text* text = statusText.Get())
        text->SetText(volumeEnabled ? onText : offText);
}

}  // namespace Reelplot
