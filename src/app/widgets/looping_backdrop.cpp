/*
 * Loads a clip in Start and plays it muted, then pauses and resumes it as the object is disabled
 * and enabled.
 */
#include "app/widgets/looping_backdrop.h"

#include "engine/media/video_player.h"
#include "menus/built_in_media.h"

namespace Reelplot {

void LoopingBackdrop::Start() {
    started = true;
    video.Resolve(Object());
    video.Mute();
    const VideoClipRef clip = BuiltInMedia::LoadVideoClip(clipPath);
    if (!clip || !*clip) {
        video.SetShown(Object(), false);
        return;
    }
    video.CreateTextureFor(*clip);
    video.FitToScreen(*clip);
    video.player->SetClip(*clip);
    video.player->Play();
}

void LoopingBackdrop::OnEnable() {
    // An enable that comes before Start, or after a failed load, finds no clip to resume.
    if (!started || !video.player || !video.player->Clip())
        return;
    video.Refit();
    video.player->Play();
}

void LoopingBackdrop::OnDisable() {
    if (Engine::VideoPlayer* player = video.player.Get())
        player->Pause();
}

void LoopingBackdrop::OnDestroy() {
    video.Release();
}

}  // namespace Reelplot
