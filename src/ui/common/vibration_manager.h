#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string_view>

namespace Reelplot {

/// Makes the phone vibrate at an intensity of 1 to 100 for a number of milliseconds: the button vibration of the
/// global settings, or an explicit one.
class VibrationManager : public Component {
public:
    static constexpr std::string_view LOG_PREFIX = "[Vibration] ";

    /// The registered manager, else the first in the scene, else a new one; none while the game quits.
    static VibrationManager* Instance();

    /// Vibrates only when button vibration is on in the settings.
    void TriggerButtonVibration() { TriggerButtonVibration(std::nullopt, std::nullopt); }
    /// An intensity override above 0 vibrates whatever the switch says, with the override's duration when that is
    /// above 0, else the settings' duration.
    void TriggerButtonVibration(std::optional<int> intensityOverride, std::optional<int> durationMsOverride);
    /// Vibrates whatever the settings say.
    void TriggerVibration(int intensity, int durationMs);

    void Awake() override;
    void OnDestroy() override;

private:
    void Vibrate(int intensity, int durationMs);
};

}  // namespace Reelplot
