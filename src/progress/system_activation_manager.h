#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class ConfigManager;

/// One feature system of the scene, switched on and off as a whole. What it shows or hides is up to the listeners
/// of its two events, which the scene binds.
struct SystemConfig {
    std::string systemName = "新系统";
    std::string systemDescription;
    /// Taken when no stored state applies; the configuration replaces it.
    bool defaultActive = false;
    Event<> onSystemActivate;
    Event<> onSystemDeactivate;

    bool IsActive() const { return isActive; }
    void SetActiveState(bool active) { isActive = active; }

private:
    bool isActive = false;
};

/// Keeps the feature systems with their on/off state: defaults from the system entry of "GameFuncConfig", the state
/// in storage, switches from the story, and an event for every switch.
///
/// One persistent instance, found in the scene or made by `Instance` (then with no systems). Its warnings go
/// straight to the engine's log.
class SystemActivationManager : public Component {
public:
    static constexpr std::string_view STORAGE_PREFIX = "SystemActivation_";
    static constexpr std::string_view STORAGE_INITIALIZED_KEY = "SystemActivation_Initialized";

    /// Set up by the scene before the component comes up.
    std::vector<SystemConfig> systemConfigs;
    Event<std::string> onAnySystemActivated;
    Event<std::string> onAnySystemDeactivated;
    bool enablePersistence = true;

    static SystemActivationManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// True when the system is on afterwards; false for an empty or unknown name.
    bool ActivateSystem(const std::string& systemName);
    bool DeactivateSystem(const std::string& systemName);
    /// True when it switched the system on.
    bool ToggleSystem(const std::string& systemName);
    bool IsSystemActive(const std::string& systemName) const;
    std::vector<std::string> GetAllSystemNames() const;
    std::vector<std::string> GetActiveSystemNames() const;
    std::vector<std::string> GetInactiveSystemNames() const;
    void ActivateAllSystems();
    void DeactivateAllSystems();
    void ClearAllSystemStates();
    void TryLoadSystemStates() { LoadSystemStates(); }
    void TestActivateVIP() { ActivateSystem("VIP系统"); }
    void TestDeactivateVIP() { DeactivateSystem("VIP系统"); }

    static std::string GetStorageKey(const std::string& systemName);

private:
    void InitializeSystemDictionary();
    void LoadSystemActivationFromConfig();
    void ApplyOffByDefault(const std::string& names);
    void LoadSystemStates();
    void TriggerInitialEvents();
    bool SwitchSystem(const std::string& systemName, bool active);
    SystemConfig* Find(const std::string& systemName) const;
    void HandleConfigFileLoaded(const std::string& fileName);

    /// The systems by name, in the order of `systemConfigs` without repeated names.
    std::vector<SystemConfig*> systemDict;
    bool configLoadedFromFile = false;
    Handle<ConfigManager> configManager;
    bool duplicate = false;
};

/// A demonstration of switching "VIP系统": on as it starts, and from buttons.
class SystemActivationManagerExample : public Component {
public:
    std::string systemName = "VIP系统";

    void Start() override;
    void OnActivateVIPButtonClicked();
    void OnDeactivateVIPButtonClicked();
    void OnToggleVIPButtonClicked();
    void Example1_ActivateSystem();
    void Example2_DeactivateSystem();
    void Example3_ToggleSystem();
    void Example4_CheckSystemStatus();
    void Example5_GetAllSystems();
};

}  // namespace Reelplot
