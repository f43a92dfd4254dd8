#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "story/stamina_config.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The player's stamina, bounded above by the configured maximum and kept in storage. At start-up it offers, in a
/// claim popup, what was regained while the game was closed (one stamina a minute by default, at most 72 hours'
/// worth); the value changes only when the player claims it.
///
/// Placed in the scene; `Instance` never makes one.
class StaminaManager : public Component {
public:
    static constexpr std::string_view ConfigResourcePath = "StaminaConfig";
    static constexpr std::string_view ClaimViewResourcePath = "Prefab/UI/OfflineStaminaClaimView";

    /// The claim popup; the built-in one at `ClaimViewResourcePath` when empty.
    ObjectTemplate offlineStaminaClaimViewTemplate;

    /// The new value, after every change.
    Event<int> OnStaminaChanged;
    Event<> OnStaminaInsufficient;

    /// The registered instance, else null with a warning.
    static StaminaManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// Raises the value, at most to the maximum (there is no lower bound), announces and stores it.
    void AddStamina(int amount);
    int GetCurrentStamina() const { return currentStamina; }
    int GetMaxStamina() const { return maxStamina(); }
    int checkpointCost() const;
    int maxStamina() const;

    bool CanUseCheckpoint() const;
    bool UseCheckpoint();
    void ConsumeStamina(int amount);
    void ResetStamina();
    void SaveStamina();

    const StaminaConfig& Config() const { return config ? *config : defaults; }

    /// Stamina regained over that many offline hours: truncated, one a minute with the defaults.
    static int OfflineRecoveryAmount(double hours, const StaminaConfig& config);

private:
    void LoadConfig();
    void ProcessOfflineRecovery();
    void ShowOfflineClaimView(int amount, float hours);
    void SaveOnlineTime();

    std::optional<StaminaConfig> config;
    StaminaConfig defaults;
    int currentStamina = 0;
};

}  // namespace Reelplot
