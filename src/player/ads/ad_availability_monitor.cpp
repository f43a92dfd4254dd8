/*
 * Polls the ad manager in a routine while enabled and passes changes on to UpdateControl, which a
 * derived class supplies. OnEnable updates the control once before the poll starts, so lastAdState
 * is current at the first comparison.
 */
#include "player/ads/ad_availability_monitor.h"

#include "ads/ad_manager.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace Reelplot {

bool AdAvailabilityMonitor::IsAdAvailable() {
    const AdManager* manager = AdManager::Instance();
    return manager && manager->IsRewardAdUiClickable();
}

void AdAvailabilityMonitor::OnEnable() {
    CheckAdStateNow();
    StartMonitoring();
}

void AdAvailabilityMonitor::OnDisable() {
    StopMonitoring();
}

void AdAvailabilityMonitor::OnDestroy() {
    StopMonitoring();
}

// Updates without asking NeedsUpdate and stores the state without calling OnAdStateChanged.
void AdAvailabilityMonitor::CheckAdStateNow() {
    const bool available = IsAdAvailable();
    UpdateControl(available);
    lastAdState = available;
}

void AdAvailabilityMonitor::StartMonitoring() {
    if (isMonitoring)
        return;
    // Set before the routine starts, since its loop tests this flag and would end at once.
    isMonitoring = true;
    if (monitoringRoutine)
        StopRoutine(monitoringRoutine);
    monitoringRoutine = StartRoutine(MonitorRoutine());
}

void AdAvailabilityMonitor::StopMonitoring() {
    if (!isMonitoring)
        return;
    isMonitoring = false;
    // The exchange leaves an empty handle behind, so StartMonitoring has no old routine to stop.
    StopRoutine(std::exchange(monitoringRoutine, {}));
}

void AdAvailabilityMonitor::SetCheckInterval(float seconds) {
    // Zero becomes 0.1, which keeps the poll from running without a pause.
    checkInterval = std::max(0.1f, seconds);
}

void AdAvailabilityMonitor::ShowLoadingIndicator(bool available) {
    if (GameObject* indicator = loadingIndicator.Get())
        indicator->SetActive(!available);
}

Routine AdAvailabilityMonitor::MonitorRoutine() {
    while (isMonitoring) {
        const bool available = IsAdAvailable();
        if (NeedsUpdate(available)) {
            UpdateControl(available);
            lastAdState = available;
            if (OnAdStateChanged)
                OnAdStateChanged(available);
        }
        co_await WaitSeconds(checkInterval);
    }
}

}  // namespace Reelplot
