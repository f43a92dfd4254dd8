/*
 * Opens the panels a node names, in list order; empty names are skipped, and nothing happens
 * without a node, a panel list or the panel manager.
 */
#include "player/handlers/ui_panel_open_handler.h"

#include "player/handlers/node_switch_lists.h"
#include "ui/common/ui_panel_open_manager.h"

namespace Reelplot {

void UIPanelOpenHandler::TryOpenPanels(const std::shared_ptr<const BaseNode>& node) {
    if (!node)
        return;
    const NodeSwitchLists lists = NodeSwitchLists::Of(*node);
    if (!lists.openPanels)
        return;
    UIPanelOpenManager* panels = UIPanelOpenManager::Instance();
    if (!panels)
        return;
    for (const std::string& name : *lists.openPanels)
        if (!name.empty())
            panels->OpenPanel(name);
}

}  // namespace Reelplot
