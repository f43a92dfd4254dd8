/*
 * Passes the global volume through to the mixer, and keeps the global pause as a flag in the run's
 * state.
 */
#include "engine/media/audio_listener.h"

#include "engine/base/run_state.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/scene/scene.h"

namespace Reelplot::Engine {
namespace {

struct ListenerState {
    bool paused = false;
};

}  // namespace

float AudioListener::Volume() {
    return Mixer().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    Mixer().SetListenerVolume(volume);
}

bool AudioListener::Paused() {
    // Until a pause is first set there may be no state, which counts as not paused.
    const ListenerState* state = ExistingRunState<ListenerState>();
    return state && state->paused;
}

void AudioListener::SetPaused(bool paused) {
    if (Paused() == paused)
        return;
    // Set before the loop, so that code reading `Paused()` during a refresh sees the new value.
    RunState<ListenerState>().paused = paused;
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true))
        source->Refresh();
}

}  // namespace Reelplot::Engine
