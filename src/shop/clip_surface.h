#pragma once

#include "engine/base/handle.h"

namespace Reelplot {

namespace Engine {
class RawImage;
class RenderTexture;
class VideoClip;
class VideoPlayer;
}  // namespace Engine

/// Gives a player a clip that it shows on a raw image, through a new picture of the clip's size; the picture it
/// showed before, when given, is destroyed. Returns the new picture. The player prepares the clip, so that it starts
/// at once when played, but is not started.
Handle<RenderTexture> ShowClipOn(VideoPlayer& player, RawImage& surface, const VideoClip& clip,
                                 Handle<RenderTexture> previous);

/// Destroys a picture made by `ShowClipOn`, if it is still there.
void ReleaseClipSurface(Handle<RenderTexture>& surface);

}  // namespace Reelplot
