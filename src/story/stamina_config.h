#pragma once

#include <string>

namespace Reelplot {

/// The stamina settings of the built-in "StaminaConfig"; the stamina manager gives them their meaning.
struct StaminaConfig {
    int maxStamina = 100;
    int checkpointCost = 20;
    /// Stamina regained per `recoveryInterval` seconds.
    float recoveryRate = 1;
    int initialStamina = 100;
    bool enableAutoRecovery = true;
    float recoveryInterval = 60;
    bool usePlayerPrefs = true;
    /// The storage keys of the current stamina and of the last online time.
    std::string staminaPrefsKey = "CurrentStamina";
    bool enableOfflineRecovery = true;
    int maxOfflineRecoveryHours = 72;
    std::string lastOnlineTimeKey = "LastOnlineTime";

    template <class Fields>
    void Describe(Fields& f) {
        f("maxStamina", maxStamina);
        f("checkpointCost", checkpointCost);
        f("recoveryRate", recoveryRate);
        f("initialStamina", initialStamina);
        f("enableAutoRecovery", enableAutoRecovery);
        f("recoveryInterval", recoveryInterval);
        f("usePlayerPrefs", usePlayerPrefs);
        f("staminaPrefsKey", staminaPrefsKey);
        f("enableOfflineRecovery", enableOfflineRecovery);
        f("maxOfflineRecoveryHours", maxOfflineRecoveryHours);
        f("lastOnlineTimeKey", lastOnlineTimeKey);
    }
};

}  // namespace Reelplot
