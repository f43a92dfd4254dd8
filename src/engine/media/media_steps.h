#pragma once

// The media services' parts of a frame, which `StartMediaServices` hooks in. Inside the engine only.

#include "engine/base/names.h"

namespace Reelplot::Engine {

class Renderer;

/// Advances every video player's stream by `seconds`, uploads its new picture and raises its events.
void StepVideoPlayers(float seconds);
/// Frees what was destroyed in an earlier frame: render textures, and the streams of players that stopped.
void FreeDestroyedRenderTextures();
void FreeRetiredStreams();
/// Runs the completions of the audio clips loaded since the last frame.
void PollAudioClips();
/// The open window's renderer, for drawing outside the frame's drawing; null without a window.
Renderer* OpenRenderer();

}  // namespace Reelplot::Engine
