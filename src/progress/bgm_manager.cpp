/*
 * Plays background music through one `AudioSource` and turns the action of a story node into play,
 * pause, resume or stop. `storedRoutine` and `crossFadeRoutine` hold work in progress, and
 * `isPlaybackPaused` tells a paused clip from a stopped one. The last node's id is kept in
 * `Preferences`, so a later start knows whether music was on. Stopping ends in `BecomeSilent`,
 * which also stores that there is none.
 */
#include "progress/bgm_manager.h"

#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "foundation/single_instance.h"

namespace Reelplot {

BGMManager* BGMManager::Instance() {
    if (BGMManager* registered = SingleInstance<BGMManager>::Registered())
        return registered;
    // No new object is created during shutdown, so callers must expect null then.
    if (Application::IsQuitting())
        return nullptr;
    GameObject& object = GameObject::Create("BGMManager");
    DontDestroyOnLoad(object);
    return &object.AddComponent<BGMManager>();
}

void BGMManager::Awake() {
    if (!SingleInstance<BGMManager>::Register(*this)) {
        // Keeps `OnDestroy` from unregistering the instance that was there first.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    AudioSource& source = Object().AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    currentBGM = &source;
    LoadBGMState();
}

void BGMManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<BGMManager>::Unregister(*this);
}

bool BGMManager::Playing() const {
    return currentBGM && currentBGM->IsPlaying();
}

void BGMManager::StopStoredRoutine() {
    StopRoutine(storedRoutine);
    storedRoutine = {};
    // The routine just stopped may have been the fade-out. `crossFadeRoutine` is not touched here;
    // `StopBGM` ends it itself.
    fadingOut = false;
}

void BGMManager::SaveBGMState() {
    Preferences::SetString(LAST_BGM_NODE_ID_KEY, lastPlayedBGMNode ? lastPlayedBGMNode->nodeId : std::string());
    Preferences::SetInt(LAST_BGM_STATE_KEY, lastPlayedBGMNode ? 1 : 0);
    Preferences::Save();
}

void BGMManager::LoadBGMState() {
    const std::string nodeId = Preferences::GetString(LAST_BGM_NODE_ID_KEY, "");
    // Music counts as remembered only with both a state of 1 and an id; anything else means
    // silence.
    if (Preferences::GetInt(LAST_BGM_STATE_KEY, 0) != 1 || nodeId.empty()) {
        lastPlayedBGMNode = nullptr;
        lastStateWasNoBGM = true;
        return;
    }
    // Only the id was stored, so the other fields of this node hold their defaults.
    auto remembered = std::make_shared<BGMNode>();
    remembered->nodeId = nodeId;
    lastPlayedBGMNode = std::move(remembered);
    lastStateWasNoBGM = false;
}

void BGMManager::SetNoBGMState() {
    lastStateWasNoBGM = true;
    lastPlayedBGMNode = nullptr;
    SaveBGMState();
}

void BGMManager::BecomeSilent() {
    if (currentBGM)
        currentBGM->Stop();
    isPlaybackPaused = false;
    currentNode = nullptr;
    SetNoBGMState();
}

void BGMManager::SetVolume(float volume) {
    if (currentBGM)
        currentBGM->SetVolume(volume);
}

float BGMManager::GetVolume() const {
    return currentBGM ? currentBGM->Volume() : 0;
}

bool BGMManager::IsStopAudioClipPath(std::string_view path) {
    return IsEmptyOrWhiteSpace(path) || path.find("无 (音频剪辑)") != std::string_view::npos ||
           path.find("♫ 无") != std::string_view::npos;
}

void BGMManager::ApplyBGMNodeAction(NodeRef node) {
    if (!node)
        return;
    switch (node->action) {
    case BGMNodeAction::PausePlayback: PauseBGM(); return;
    case BGMNodeAction::ResumePlayback: ResumeBGM(); return;
    // A fade time of 0 or less becomes half a second, so a stop node does not cut the music off.
    case BGMNodeAction::StopPlayback: StopBGM(node->fadeOutTime > 0 ? node->fadeOutTime : 0.5f); return;
    case BGMNodeAction::PlayAudio:
    default:
        // A play node without a real clip is an order to stop.
        if (IsStopAudioClipPath(node->audioClipPath))
            StopBGM(0.5f);
        else
            PlayBGM(node);
        return;
    }
}

void BGMManager::PauseBGM() {
    if (!currentBGM || !currentBGM->Clip())
        return;
    StopStoredRoutine();
    // If nothing is playing the flag stays as it is, so a later `ResumeBGM` does not start a clip
    // that was never paused.
    if (!isPlaybackPaused && currentBGM->IsPlaying()) {
        currentBGM->Pause();
        isPlaybackPaused = true;
    }
}

void BGMManager::ResumeBGM() {
    if (!currentBGM || !currentBGM->Clip() || !isPlaybackPaused)
        return;
    StopStoredRoutine();
    currentBGM->UnPause();
    isPlaybackPaused = false;
}

void BGMManager::StopBGM(float fadeOutTime) {
    if (!currentBGM)
        return;
    // A load or a cross-fade under way would start its clip after the stop: they count as music that plays.
    const bool pending = storedRoutine.IsRunning() || crossFadeRoutine.IsRunning();
    if (!Playing() && !isPlaybackPaused && !pending)
        return;
    StopStoredRoutine();
    StopRoutine(crossFadeRoutine);
    crossFadeRoutine = {};
    // Only a clip that plays or is paused can fade. If just a load was pending, it has been
    // stopped above and silence follows at once.
    if (fadeOutTime > 0 && (Playing() || isPlaybackPaused)) {
        isPlaybackPaused = false;
        // Must come after `StopStoredRoutine`, which clears this flag.
        fadingOut = true;
        storedRoutine = StartRoutine(FadeOut(fadeOutTime));
        return;
    }
    BecomeSilent();
}

void BGMManager::StopCurrentBGM() {
    if (!currentBGM || (!Playing() && !isPlaybackPaused))
        return;
    BecomeSilent();
}

}  // namespace Reelplot
