/*
 * Passes the system names listed by a node to the system manager, activations before
 * deactivations, skipping empty names.
 */
#include "player/handlers/system_activation_handler.h"

#include "player/handlers/node_switch_lists.h"
#include "progress/system_activation_manager.h"

namespace Reelplot {

void SystemActivationHandler::TryActivateDeactivateSystems(const std::shared_ptr<const BaseNode>& node) {
    if (!node)
        return;
    const NodeSwitchLists lists = NodeSwitchLists::Of(*node);
    // This one test covers both lists: the second loop relies on deactivateSystems being set
    // whenever activateSystems is.
    if (!lists.activateSystems)
        return;
    SystemActivationManager* systems = SystemActivationManager::Instance();
    if (!systems)
        return;
    for (const std::string& name : *lists.activateSystems)
        if (!name.empty())
            systems->ActivateSystem(name);
    for (const std::string& name : *lists.deactivateSystems)
        if (!name.empty())
            systems->DeactivateSystem(name);
}

}  // namespace Reelplot
