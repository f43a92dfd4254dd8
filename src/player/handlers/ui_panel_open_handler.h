#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/base_node.h"

#include <memory>

namespace Reelplot {

/// Opens the named panels that video, choice and card nodes list.
class UIPanelOpenHandler : public BaseNodeHandler {
public:
    void TryOpenPanels(const std::shared_ptr<const BaseNode>& node);

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
