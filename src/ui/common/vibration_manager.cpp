/*
 * Turns a request for a vibration into one call to the device. Both public triggers bring
 * intensity into 1 to 100 and duration to at least 0 before `Vibrate` converts them to what the
 * device takes. They differ in whether the global settings have a say.
 */
#include "ui/common/vibration_manager.h"

#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// The longest vibration the game asks for, and what a duration of 0 gives.
constexpr int MaxDurationMs = 500;
constexpr int ZeroDurationMs = 50;

// Gives 50 for 0, leaves 30 as it is and cuts 900 to 500.
int EffectiveDuration(int durationMs) {
    return durationMs >= 1 ? std::min(durationMs, MaxDurationMs) : ZeroDurationMs;
}

/// The vibrator's amplitude, 1 to 255, for an intensity of 1 to 100.
int Amplitude(int intensity) {
    // Integer division rounds down: 1 gives 2, 50 gives 127 and 100 gives 255.
    return std::clamp(intensity * 255 / 100, 1, 255);
}

}  // namespace

VibrationManager* VibrationManager::Instance() {
    return SingleInstance<VibrationManager>::FindOrCreate("VibrationManager");
}

void VibrationManager::Awake() {
    if (!SingleInstance<VibrationManager>::Register(*this)) {
        Destroy(&Object());
        // The duplicate must not go on to be kept across scene loads.
        return;
    }
    if (!Application::IsQuitting())
        DontDestroyOnLoad(Object());
}

void VibrationManager::OnDestroy() {
    SingleInstance<VibrationManager>::Unregister(*this);
}

void VibrationManager::TriggerButtonVibration(std::optional<int> intensityOverride,
                                              std::optional<int> durationMsOverride) {
    // The settings are read below, so they are initialized first if nothing has done so yet.
    if (!GameGlobalConfig::IsInitialized())
        GameGlobalConfig::Initialize();

    int intensity = 0;
    int durationMs = 0;
    // An intensity override of 0 or less counts as none, and a duration override given with it is
    // then ignored as well.
    if (intensityOverride && *intensityOverride > 0) {
        intensity = std::clamp(*intensityOverride, 1, 100);
        durationMs = durationMsOverride && *durationMsOverride > 0 ? *durationMsOverride
                                                                   : GameGlobalConfig::ButtonVibrationDurationMs();
    } else {
        if (!GameGlobalConfig::IsButtonVibration())
            return;
        intensity = GameGlobalConfig::ButtonVibrationIntensity();
        durationMs = GameGlobalConfig::ButtonVibrationDurationMs();
    }
    // A negative duration from the settings becomes 0 here, which `EffectiveDuration` turns into
    // 50 ms.
    Vibrate(std::clamp(intensity, 1, 100), std::max(durationMs, 0));
}

void VibrationManager::TriggerVibration(int intensity, int durationMs) {
    Vibrate(std::clamp(intensity, 1, 100), std::max(durationMs, 0));
}

/// The device's vibrator takes a strength of 0 to 1; the game's amplitude steps of 1 to 255 are what it gets.
void VibrationManager::Vibrate(int intensity, int durationMs) {
    const int duration = EffectiveDuration(durationMs);
    // Intensity 50 becomes amplitude 127 and so a strength of about 0.498.
    Device::Vibrate(duration, static_cast<float>(Amplitude(intensity)) / 255.0f);
    LogManager::Info(LogTag::StoryPlayer, "{}Android vibrate duration={}ms intensity={}", LOG_PREFIX, duration,
                     intensity);
}

}  // namespace Reelplot
