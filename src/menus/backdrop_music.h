#pragma once

#include "engine/base/handle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <memory>

namespace Reelplot::Engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace Reelplot::Engine

/// The music behind the selection screens.
namespace Reelplot::BackdropMusic {

/// The source that the screen's setting names, else the screen's own, else a new one that loops and waits to be
/// told to play; the setting gets it. It plays through `group` when there is one.
Engine::AudioSource& ResolveSource(GameObject& screen, Handle<Engine::AudioSource>& setting,
                                   const std::shared_ptr<Engine::AudioMixerGroup>& group);

/// Raises the source's volume evenly from 0 to `target` over `duration` seconds, one step a frame.
Routine RaiseVolume(Handle<Engine::AudioSource> source, float target, float duration);

}  // namespace Reelplot::BackdropMusic
