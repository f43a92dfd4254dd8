#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <optional>
#include <string>

namespace Reelplot {

/// A screen's place in the back-key dispatch. It registers itself while it lives; disabled, it keeps its place in
/// the priority order and is skipped until enabled again.
class BackButtonHandler : public Component {
public:
    std::string listenerName = "默认监听器";
    int priority = 0;
    bool startActive = true;
    bool enableLogManagerLog = true;

    /// The scene's reactions. A handler that the scene set up always has this event, even with no reactions, and so
    /// claims every press it receives; one added by code has none until it is given one.
    std::optional<Event<>> onBackButtonPressed;
    Event<> OnBackButtonPressed;

    void RegisterListener();
    void UnregisterListener();
    /// Raises the events; true when there is a scene event or a code subscriber, whatever the reactions did.
    bool HandleBackButton();
    /// Calls the reactions at once, without the manager and its cool-down.
    void TriggerBackButton() { HandleBackButton(); }
    void SetActive(bool active);
    const std::string& GetListenerId() const { return listenerId; }
    bool IsRegistered() const { return isRegistered; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string listenerId;
    bool isRegistered = false;
};

}  // namespace Reelplot
