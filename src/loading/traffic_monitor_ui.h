#pragma once

#include "engine/base/handle.h"
#include "engine/input/key.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Reelplot {

/// The developer overlay of the traffic figures: totals, this run's figures and the categories, refreshed every
/// `updateInterval` seconds and shown or hidden with `toggleKey`. A scene may hand it its own panel, texts and buttons;
/// without any, it builds a plain one in the top-left corner.
class TrafficMonitorUI : public Component {
public:
    Handle<GameObject> panel;
    Handle<Engine::Text> totalTrafficText;
    Handle<Engine::Text> sessionTrafficText;
    Handle<Engine::Text> requestCountText;
    Handle<Engine::Text> categoryDetailText;
    Handle<Engine::Button> toggleButton;
    Handle<Engine::Button> resetSessionButton;
    Handle<Engine::Button> resetAllButton;
    float updateInterval = 0.5f;
    Engine::Key toggleKey = Engine::Key::F8;

    void ToggleVisibility();
    void UpdateUI();
    bool IsVisible() const { return isVisible; }

    void Start() override;
    void Update() override;

private:
    void CreateDefaultUI();
    Handle<Engine::Text> CreateText(GameObject& parent, const std::string& name, Engine::Vector2 position,
                                    Engine::Vector2 size);

    bool isVisible = true;
    float lastUpdateTime = 0;
};

}  // namespace Reelplot
