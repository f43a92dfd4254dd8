/*
 * Drives the system named in `systemName` through the shared activation manager: switched on when
 * the component starts, then on, off or over from the button handlers. The numbered examples
 * forward to those handlers or run the manager's queries and drop the answers. Each path fetches
 * the manager anew and does nothing if it gets none, so no pointer is kept between calls.
 */
#include "progress/system_activation_manager.h"

namespace Reelplot {

// The name is read at the moment of the call, so a value set before the start decides which system
// comes on.
void SystemActivationManagerExample::Start() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance())
        systems->ActivateSystem(systemName);
}

void SystemActivationManagerExample::OnActivateVIPButtonClicked() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance())
        systems->ActivateSystem(systemName);
}

void SystemActivationManagerExample::OnDeactivateVIPButtonClicked() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance())
        systems->DeactivateSystem(systemName);
}

void SystemActivationManagerExample::OnToggleVIPButtonClicked() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance())
        systems->ToggleSystem(systemName);
}

void SystemActivationManagerExample::Example1_ActivateSystem() {
    OnActivateVIPButtonClicked();
}

void SystemActivationManagerExample::Example2_DeactivateSystem() {
    OnDeactivateVIPButtonClicked();
}

void SystemActivationManagerExample::Example3_ToggleSystem() {
    OnToggleVIPButtonClicked();
}

void SystemActivationManagerExample::Example4_CheckSystemStatus() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance())
        (void)systems->IsSystemActive(systemName);
}

void SystemActivationManagerExample::Example5_GetAllSystems() {
    if (SystemActivationManager* systems = SystemActivationManager::Instance()) {
        (void)systems->GetAllSystemNames();
        (void)systems->GetActiveSystemNames();
        (void)systems->GetInactiveSystemNames();
    }
}

}  // namespace Reelplot
