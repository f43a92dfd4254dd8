#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot {

/// Turns each press of the back key (Escape) into one dispatch over listeners ordered by priority: the first active
/// listener that reports the press as handled ends it, so the topmost screen claims the press before those below.
class BackButtonManager : public Component {
public:
    /// True when it handled the press.
    using BackButtonHandler = std::function<bool()>;

    static constexpr float BACK_BUTTON_COOLDOWN = 0.5f;

    bool enableDebugLog = true;
    /// When off, the key is not watched; `TriggerBackButton` still dispatches.
    bool enableBackButtonDetection = true;

    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static BackButtonManager* Instance();

    /// The listener's id, or empty for a missing handler. Among equal priorities, earlier registrations run first.
    /// A handler that belongs to something (`owner`) goes with it: it is dropped at the next dispatch.
    std::string RegisterListener(const std::string& name, BackButtonHandler handler, int priority = 0,
                                 bool isActive = true, Observed owner = nullptr);
    void UnregisterListener(const std::string& listenerId);
    void SetListenerActive(const std::string& listenerId, bool isActive);
    /// Inactive listeners included.
    int GetListenerCount() const { return static_cast<int>(listeners.size()); }
    void ClearAllListeners() { listeners.clear(); }
    /// Dispatches as a key press would, cool-down included.
    void TriggerBackButton() { HandleBackButtonPress(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct BackButtonListener {
        std::string id;
        std::string name;
        BackButtonHandler handler;
        int priority = 0;
        bool isActive = true;
        Lifeline owner;

        bool HasHandler() const { return handler && (!owner.IsTied() || owner.IsAlive()); }
    };

    void HandleBackButtonPress();
    BackButtonListener* FindListener(const std::string& listenerId);

    std::vector<BackButtonListener> listeners;
    float lastBackButtonTime = 0;
};

}  // namespace Reelplot
