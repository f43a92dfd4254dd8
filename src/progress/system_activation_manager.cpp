/*
 * Keeps named systems switched on or off, announces changes through events and can store the
 * states. Awake builds the dictionary of usable entries, subscribes to configuration loads and
 * then loads the states, in that order because loading walks the dictionary. LoadSystemStates
 * picks each state from configuration, storage or default, and SwitchSystem is the path the
 * activate, deactivate and toggle calls share. The storage keys are the prefix plus the system's
 * name, with one more key marking that states were stored.
 */
#include "progress/system_activation_manager.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "foundation/config_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"

namespace Reelplot {

SystemActivationManager* SystemActivationManager::Instance() {
    return SingleInstance<SystemActivationManager>::FindOrCreate("SystemActivationManager");
}

void SystemActivationManager::Awake() {
    if (!SingleInstance<SystemActivationManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    InitializeSystemDictionary();
    configManager = SingleInstance<ConfigManager>::Find();
    if (configManager)
        configManager->OnConfigFileLoaded.Add(this, &SystemActivationManager::HandleConfigFileLoaded);
    LoadSystemStates();
}

void SystemActivationManager::OnDestroy() {
    // A duplicate neither registered nor subscribed, so it has nothing to undo.
    if (duplicate)
        return;
    if (configManager)
        configManager->OnConfigFileLoaded.Remove(this, &SystemActivationManager::HandleConfigFileLoaded);
    SingleInstance<SystemActivationManager>::Unregister(*this);
}

void SystemActivationManager::HandleConfigFileLoaded(const std::string& fileName) {
    // A reload loads the states in full: switches made during play give way to the configuration's
    // defaults, and each system's event is raised again.
    if (EqualsIgnoreCase(fileName, "GameFuncConfig"))
        LoadSystemStates();
}

std::string SystemActivationManager::GetStorageKey(const std::string& systemName) {
    return std::string(STORAGE_PREFIX) + systemName;
}

void SystemActivationManager::InitializeSystemDictionary() {
    // The dictionary holds pointers into systemConfigs, so it has to be built again after that
    // list changes. Entries without a name are left out and cannot be switched.
    systemDict.clear();
    for (SystemConfig& system : systemConfigs) {
        if (system.systemName.empty())
            continue;
        // The first entry of a name wins; later ones are reported and left out.
        if (Find(system.systemName)) {
            WriteLog(LogKind::Warning, "[SystemActivationManager] 检测到重复的系统名称: " + system.systemName);
            continue;
        }
        systemDict.push_back(&system);
    }
}

SystemConfig* SystemActivationManager::Find(const std::string& systemName) const {
    for (SystemConfig* system : systemDict)
        if (system->systemName == systemName)
            return system;
    return nullptr;
}

void SystemActivationManager::LoadSystemStates() {
    // Must come first, as it sets both the defaults and configLoadedFromFile, on which the choices
    // below depend.
    LoadSystemActivationFromConfig();
    if (!enablePersistence) {
        for (SystemConfig* system : systemDict)
            system->SetActiveState(system->defaultActive);
        TriggerInitialEvents();
        return;
    }
    const bool initialized = StorageManager::GetBool(STORAGE_INITIALIZED_KEY, false);
    for (SystemConfig* system : systemDict) {
        const std::string key = GetStorageKey(system->systemName);
        // Stored states count only when no configuration was loaded and an earlier run has stored
        // some. With default on and stored off, the system is off without the configuration; with
        // it the system is on and the stored value is overwritten.
        if (!configLoadedFromFile && initialized) {
            system->SetActiveState(StorageManager::GetBool(key, system->defaultActive));
            continue;
        }
        // The configuration wins over any stored state, the story's switches included.
        system->SetActiveState(system->defaultActive);
        StorageManager::SetBool(key, system->defaultActive);
    }
    // One save covers all the writes of the loop. When the states came from storage nothing was
    // written, so nothing is saved.
    if (!initialized) {
        StorageManager::SetBool(STORAGE_INITIALIZED_KEY, true);
        StorageManager::Save();
    } else if (configLoadedFromFile) {
        StorageManager::Save();
    }
    TriggerInitialEvents();
}

void SystemActivationManager::TriggerInitialEvents() {
    // Runs after all states are set, so a listener that asks about another system gets its final
    // state. Each system raises its own event even if its state did not change; the onAnySystem
    // events stay silent.
    for (SystemConfig* system : systemDict) {
        if (system->IsActive())
            system->onSystemActivate.Raise();
        else
            system->onSystemDeactivate.Raise();
    }
}

bool SystemActivationManager::SwitchSystem(const std::string& systemName, bool active) {
    if (systemName.empty()) {
        WriteLog(LogKind::Warning, "[SystemActivationManager] 系统名称不能为空");
        return false;
    }
    SystemConfig* system = Find(systemName);
    if (!system) {
        WriteLog(LogKind::Warning, "[SystemActivationManager] 未找到系统: " + systemName);
        return false;
    }
    // True means the system is in the wanted state, not that it changed; without a change there is
    // no event and no write.
    if (system->IsActive() == active)
        return true;
    // State and storage are updated before the events, so listeners already read the new state.
    // The system's own event comes before the general one.
    system->SetActiveState(active);
    if (enablePersistence) {
        StorageManager::SetBool(GetStorageKey(systemName), active);
        StorageManager::Save();
    }
    if (active) {
        system->onSystemActivate.Raise();
        onAnySystemActivated.Raise(systemName);
    } else {
        system->onSystemDeactivate.Raise();
        onAnySystemDeactivated.Raise(systemName);
    }
    return true;
}

bool SystemActivationManager::ActivateSystem(const std::string& systemName) {
    return SwitchSystem(systemName, true);
}

bool SystemActivationManager::DeactivateSystem(const std::string& systemName) {
    return SwitchSystem(systemName, false);
}

// Returns the new state rather than success: false stands for a system just switched off as well
// as for an empty or unknown name.
bool SystemActivationManager::ToggleSystem(const std::string& systemName) {
    if (systemName.empty() || !Find(systemName))
        return false;
    if (IsSystemActive(systemName)) {
        DeactivateSystem(systemName);
        return false;
    }
    return ActivateSystem(systemName);
}

bool SystemActivationManager::IsSystemActive(const std::string& systemName) const {
    // An unknown or empty name counts as inactive, without a warning.
    const SystemConfig* system = systemName.empty() ? nullptr : Find(systemName);
    return system && system->IsActive();
}

// Names come in the order of systemConfigs, without unnamed entries and later duplicates.
std::vector<std::string> SystemActivationManager::GetAllSystemNames() const {
    std::vector<std::string> names;
    for (const SystemConfig* system : systemDict)
        names.push_back(system->systemName);
    return names;
}

std::vector<std::string> SystemActivationManager::GetActiveSystemNames() const {
    std::vector<std::string> names;
    for (const SystemConfig* system : systemDict)
        if (system->IsActive())
            names.push_back(system->systemName);
    return names;
}

std::vector<std::string> SystemActivationManager::GetInactiveSystemNames() const {
    std::vector<std::string> names;
    for (const SystemConfig* system : systemDict)
        if (!system->IsActive())
            names.push_back(system->systemName);
    return names;
}

void SystemActivationManager::ActivateAllSystems() {
    // Each system goes through SwitchSystem, so those already on raise nothing and each real
    // change is announced and, with persistence, saved on its own.
    for (const std::string& name : GetAllSystemNames())
        ActivateSystem(name);
}

void SystemActivationManager::DeactivateAllSystems() {
    for (const std::string& name : GetAllSystemNames())
        DeactivateSystem(name);
}

void SystemActivationManager::ClearAllSystemStates() {
    if (!enablePersistence) {
        WriteLog(LogKind::Warning, "[SystemActivationManager] 持久化未启用，无法清除状态");
        return;
    }
    // Only storage is cleared; the systems keep their present states and no event is raised.
    for (const SystemConfig* system : systemDict)
        StorageManager::DeleteKey(GetStorageKey(system->systemName));
    // With this mark gone, the next LoadSystemStates starts from the defaults and stores them
    // afresh.
    StorageManager::DeleteKey(STORAGE_INITIALIZED_KEY);
    StorageManager::Save();
}

}  // namespace Reelplot
