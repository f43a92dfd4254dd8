#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Reelplot {

/// The red dot of a button: shown while any of the events it listens to is active.
class RedDotIndicator : public Component {
public:
    std::vector<std::string> listenEvents;
    /// Must start hidden in the scene: the indicator only changes it when its own idea of the dot changes.
    Handle<GameObject> redDotObject;
    bool showDebugLog = true;

    void AddListenEvent(const std::string& eventId);
    void RemoveListenEvent(const std::string& eventId);
    std::vector<std::string> GetListenEvents() const { return listenEvents; }
    void RefreshDisplay();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEventStateChanged(bool isActive);

    bool isShowing = false;
};

}  // namespace Reelplot
