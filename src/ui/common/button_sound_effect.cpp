/*
 * Plays one shared click sound for buttons. In Awake an instance that cannot register destroys its
 * own object, while the registered one survives scene loads. PlayOnce resolves clip and volume on
 * the first click, keeps them while configLoaded is set, plays the clip and then triggers the
 * vibration.
 */
#include "ui/common/button_sound_effect.h"

#include "engine/base/log.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "foundation/game_global_config.h"
#include "foundation/single_instance.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/vibration_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr std::string_view LastResortClipPath = "Audio/UI/Notion_01";

}  // namespace

ButtonSoundEffect* ButtonSoundEffect::Instance() {
    return SingleInstance<ButtonSoundEffect>::Registered();
}

void ButtonSoundEffect::Awake() {
    if (!SingleInstance<ButtonSoundEffect>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void ButtonSoundEffect::OnDestroy() {
    SingleInstance<ButtonSoundEffect>::Unregister(*this);
}

void ButtonSoundEffect::ResetCachedConfig() {
    configLoaded = false;
    resolvedClip = nullptr;
}

void ButtonSoundEffect::ResolveClip() {
    const std::string& configuredPath = GameGlobalConfig::ButtonSePath();
    // Tried in order: the configured path, externalFallbackClip, then the built-in path.
    // LastResortClipPath stands in only for an empty defaultResourcePath, not for one that fails
    // to load.
    resolvedClip = configuredPath.empty() ? nullptr : BuiltInResources::LoadAudioClip(configuredPath);
    if (!resolvedClip)
        resolvedClip = externalFallbackClip;
    if (!resolvedClip)
        resolvedClip =
            BuiltInResources::LoadAudioClip(defaultResourcePath.empty() ? LastResortClipPath : defaultResourcePath);
    resolvedVolume = std::clamp(GameGlobalConfig::ButtonSeVolume(), 0.0f, 1.0f);
    // Set even when no clip was found, so a failed lookup is not repeated on each click until
    // ResetCachedConfig.
    configLoaded = true;
}

void ButtonSoundEffect::PlayOnce() {
    if (!GameGlobalConfig::IsInitialized())
        GameGlobalConfig::Initialize();
    // Read on every click rather than cached; when it is off, the vibration is skipped too.
    if (!GameGlobalConfig::IsButtonSE())
        return;
    if (!configLoaded)
        ResolveClip();
    if (!resolvedClip) {
        LogWarning("ButtonSoundEffect：没有可用的按钮音效可播放，请检查配置路径或在 Inspector 拖拽兜底音效。");
        return;
    }
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
    if (!audioSource)
        audioSource = &Object().AddComponent<AudioSource>();
    audioSource->PlayOneShot(resolvedClip, resolvedVolume);
    if (VibrationManager* vibration = VibrationManager::Instance())
        vibration->TriggerButtonVibration();
}

}  // namespace Reelplot
