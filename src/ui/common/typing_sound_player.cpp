/*
 * Plays the typing tick through one hidden audio source whose handles, clips and settings sit in a
 * `TypingSound` held per run. `PlayTick` first goes through `EnsureInitialized`, which copies the
 * settings afresh, so a changed volume, interval or switch counts from the next tick. `Pause`,
 * `Resume` and `Stop` look up the existing state and do nothing if there is none or the source is
 * gone.
 */
#include "ui/common/typing_sound_player.h"

#include "engine/base/handle.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/clean_path_tool.h"
#include "foundation/game_global_config.h"
#include "ui/common/built_in_resources.h"

#include <optional>
#include <string>

namespace Reelplot {

namespace {

// Far enough in the past that the first tick passes the throttle for intervals up to 999 seconds.
constexpr float NeverPlayed = -999;

struct TypingSound {
    bool s_isInitialized = false;
    Handle<GameObject> s_audioHost;
    Handle<AudioSource> s_source;
    AudioClipRef s_clipNormal;
    AudioClipRef s_clipAcc;
    bool s_enabled = false;
    std::string s_path;
    std::string s_pathAcc;
    float s_volume = 0;
    float s_minInterval = 0;
    float s_lastPlayTime = NeverPlayed;
};

TypingSound& State() {
    return RunState<TypingSound>();
}

void CopySettings(TypingSound& state) {
    state.s_enabled = GameGlobalConfig::TypingSfxEnabled();
    state.s_path = GameGlobalConfig::TypingSfxPath();
    state.s_pathAcc = GameGlobalConfig::TypingAccSfxPath();
    state.s_volume = GameGlobalConfig::TypingSfxVolume();
    state.s_minInterval = GameGlobalConfig::TypingSfxMinInterval();
}

/// The clip at a configured path, else the built-in one.
AudioClipRef LoadClip(const std::string& configuredPath, std::string_view fallbackPath) {
    // A path that cannot be cleaned and a clip that fails to load both end at the fallback, just
    // as an empty path does.
    AudioClipRef clip;
    if (!configuredPath.empty())
        if (const std::optional<std::string> path = CleanPathTool::CleanPathToResourcesNoEx(configuredPath))
            clip = BuiltInResources::LoadAudioClip(*path);
    return clip ? clip : BuiltInResources::LoadAudioClip(fallbackPath);
}

// Drops both clips before the switch is looked at, so a disabled player holds none.
// `EnsureInitialized` loads them once the switch is on.
void LoadClips(TypingSound& state) {
    state.s_clipNormal = nullptr;
    state.s_clipAcc = nullptr;
    if (!state.s_enabled)
        return;
    state.s_clipNormal = LoadClip(state.s_path, "Audio/TypingNormal");
    state.s_clipAcc = LoadClip(state.s_pathAcc, "Audio/TypingAcc");
}

void CreateHost(TypingSound& state) {
    GameObject& host = GameObject::Create("~TypingSFX_AudioHost");
    // The host must outlive scene loads: `s_isInitialized` stays set, and no second host is made
    // while it is.
    DontDestroyOnLoad(host);
    AudioSource& source = host.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetVolume(state.s_volume);
    state.s_audioHost = &host;
    state.s_source = &source;
}

}  // namespace

void TypingSoundPlayer::EnsureInitialized() {
    if (!GameGlobalConfig::IsInitialized())
        GameGlobalConfig::Initialize();
    TypingSound& state = State();
    CopySettings(state);
    if (!state.s_isInitialized) {
        CreateHost(state);
        LoadClips(state);
        state.s_isInitialized = true;
        return;
    }
    // A missing accelerated clip causes a reload only if a path is configured for it, since
    // `PlayTick` can use the normal one instead. A clip that is already loaded is not replaced
    // merely because its path changed.
    if (state.s_enabled && (!state.s_clipNormal || (!state.s_clipAcc && !state.s_pathAcc.empty())))
        LoadClips(state);
}

void TypingSoundPlayer::PlayTick(bool accelerated) {
    EnsureInitialized();
    TypingSound& state = State();
    AudioSource* source = state.s_source.Get();
    if (!state.s_enabled || !source)
        return;
    // Real time, so that the throttle holds whatever the game's time scale.
    const float now = Time().unscaledTime;
    // With an interval of 0.05, a tick at 10.00 drops one at 10.03 and lets one at 10.06 through.
    // A dropped tick leaves `s_lastPlayTime` alone; otherwise a fast, steady stream would silence
    // itself.
    if (now - state.s_lastPlayTime < state.s_minInterval)
        return;
    state.s_lastPlayTime = now;
    source->SetVolume(state.s_volume);
    const AudioClipRef& clip = accelerated && state.s_clipAcc ? state.s_clipAcc : state.s_clipNormal;
    if (clip)
        source->PlayOneShot(clip, state.s_volume);
}

void TypingSoundPlayer::Pause() {
    TypingSound* state = ExistingRunState<TypingSound>();
    if (state && state->s_isInitialized && state->s_source && state->s_source->IsPlaying())
        state->s_source->Pause();
}

void TypingSoundPlayer::Resume() {
    TypingSound* state = ExistingRunState<TypingSound>();
    if (state && state->s_isInitialized && state->s_source)
        state->s_source->UnPause();
}

void TypingSoundPlayer::Stop() {
    TypingSound* state = ExistingRunState<TypingSound>();
    if (state && state->s_isInitialized && state->s_source)
        state->s_source->Stop();
}

// Also works before the first tick: it touches only the time, and the host is still made by the
// next `EnsureInitialized`.
void TypingSoundPlayer::ResetThrottle() {
    State().s_lastPlayTime = NeverPlayed;
}

}  // namespace Reelplot
