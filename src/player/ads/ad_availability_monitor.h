#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>

namespace Reelplot {

namespace Engine {
class GameObject;
}  // namespace Engine

/// Shows on one control whether a rewarded ad can be played now, polling the ad manager every `checkInterval`
/// seconds of game time while enabled. What "showing" means is the control's: see the monitors below.
class AdAvailabilityMonitor : public Component {
public:
    float checkInterval = 1.0f;
    /// Shown while no ad can be played.
    Handle<GameObject> loadingIndicator;
    /// Called by the poll with the new availability after it changed.
    std::function<void(bool)> OnAdStateChanged;

    /// Whether the ad manager can play a rewarded ad now; false without one.
    static bool IsAdAvailable();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Checks and updates the control at once; the poll goes on as it was.
    void CheckAdStateNow();
    void StartMonitoring();
    void StopMonitoring();
    /// At least 0.1 s.
    void SetCheckInterval(float seconds);
    bool GetCurrentAdState() const { return lastAdState; }
    bool IsMonitoring() const { return isMonitoring; }

protected:
    /// Puts the availability on the control.
    virtual void UpdateControl(bool available) = 0;
    /// Whether the poll must update the control: by default when the availability changed.
    virtual bool NeedsUpdate(bool available) const { return available != lastAdState; }
    void ShowLoadingIndicator(bool available);

    bool lastAdState = false;

private:
    Routine MonitorRoutine();

    bool isMonitoring = false;
    RoutineHandle monitoringRoutine;
};

}  // namespace Reelplot
