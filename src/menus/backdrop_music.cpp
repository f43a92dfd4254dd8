/*
 * Finds or adds the audio source a screen plays its music through, and ramps that source's volume
 * from a routine.
 */
#include "menus/backdrop_music.h"

#include "engine/media/audio_source.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Reelplot::BackdropMusic {

Engine::AudioSource& ResolveSource(GameObject& screen, Handle<Engine::AudioSource>& setting,
                                   const std::shared_ptr<Engine::AudioMixerGroup>& group) {
    if (!setting) {
        setting = screen.GetComponent<Engine::AudioSource>();
        if (!setting) {
            Engine::AudioSource& added = screen.AddComponent<Engine::AudioSource>();
            added.SetPlayOnAwake(false);
            added.SetLoop(true);
            setting = added;
        }
    }
    if (group)
        setting->SetOutputGroup(group);
    return *setting;
}

Routine RaiseVolume(Handle<Engine::AudioSource> source, float target, float duration) {
    // The source is tested again after each frame, as it can go away while the routine waits. With
    // target 0.8 and duration 2, the volume at 0.5 s is 0.2; a duration of 0 skips straight to the
    // target.
    for (float elapsed = 0; elapsed < duration && source;) {
        elapsed += Engine::Time().deltaTime;
        source->SetVolume(std::clamp(elapsed / duration, 0.0f, 1.0f) * target);
        co_await NextFrame();
    }
    if (source)
        source->SetVolume(target);
}

}  // namespace Reelplot::BackdropMusic
