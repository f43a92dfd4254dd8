#include "engine/media/media_services.h"

#include "engine/base/run_state.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_steps.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace Reelplot::Engine {

void StartMediaServices() {
    FrameLoop::AddStep(FrameStep::Notices, [] {
        const float seconds = Time().unscaledDeltaTime;
        FreeDestroyedRenderTextures();
        FreeRetiredStreams();
        // Without a device, this is what lets sound take its time; with one, it lets go of ended sounds.
        if (AudioMixer* mixer = ExistingRunState<AudioMixer>())
            mixer->Advance(seconds);
        StepVideoPlayers(seconds);
        PollAudioClips();
    });
}

}  // namespace Reelplot::Engine
