#pragma once

#include "engine/base/handle.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

/// The checkpoint panel, as the in-play screen and its handlers know it: a component on the screen's checkpoint
/// object, whose enabling pauses the story and lists the chapter's checkpoints, and whose disabling resumes the
/// story unless a checkpoint was taken. The menus implement it; the story player and its view take it from that
/// object.
class CheckpointPanel {
public:
    virtual ~CheckpointPanel() = default;

    /// Lists the running chapter's checkpoints afresh.
    virtual void RefreshCheckpoints() = 0;
};

/// The checkpoint panel on `object`, held as long as its component lives; null when it carries none.
inline Handle<CheckpointPanel> CheckpointPanelOf(const GameObject& object) {
    for (Component* component : object.GetComponents<Component>())
        if (auto* panel = dynamic_cast<CheckpointPanel*>(component))
            return {panel, component->Life()};
    return nullptr;
}

}  // namespace Reelplot
