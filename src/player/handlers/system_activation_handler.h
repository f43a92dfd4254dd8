#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/base_node.h"

#include <memory>

namespace Reelplot {

/// Switches the named game systems on and off as video, choice and card nodes list them.
class SystemActivationHandler : public BaseNodeHandler {
public:
    /// Switching on comes first, so a name in both lists ends switched off.
    void TryActivateDeactivateSystems(const std::shared_ptr<const BaseNode>& node);

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
