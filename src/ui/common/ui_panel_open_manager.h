#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot {

/// A panel that story nodes can open by name; what opening does is whatever the scene bound to `onPanelOpen`.
struct UIPanelConfig {
    std::string panelName;
    /// A note for the scene's author.
    std::string panelDescription;
    Event<> onPanelOpen;
};

/// Opens the scene's named panels by raising their events; it knows nothing of the panels themselves.
class UIPanelOpenManager : public Component {
public:
    /// Null entries are passed over.
    std::vector<std::shared_ptr<UIPanelConfig>> panelConfigs;
    bool enableDebugLog = false;
    Event<std::string> onAnyPanelOpened;

    /// The registered manager, else the first in the scene, else a new one without panels that outlives scene loads.
    static UIPanelOpenManager* Instance();

    /// False for an empty or unknown name. Names are compared exactly.
    bool OpenPanel(const std::string& panelName);
    std::vector<std::string> GetAllPanelNames() const;
    /// The first entry of a name wins; later ones are reported.
    void InitializePanelDictionary();

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<UIPanelConfig>> panelDict;
};

}  // namespace Reelplot
