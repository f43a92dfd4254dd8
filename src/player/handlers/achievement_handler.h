#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/base_node.h"

#include <memory>

namespace Reelplot {

/// Unlocks the achievement that a video, choice or card node names, when the node is played, shown or taken.
class AchievementHandler : public BaseNodeHandler {
public:
    /// Nodes of other kinds, and nodes without the flag or a name, unlock nothing; so does a game without an
    /// achievement manager.
    void TryUnlockAchievement(const std::shared_ptr<const BaseNode>& node);

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
