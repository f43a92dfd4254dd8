#pragma once

#include "engine/scene/component.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The variables that the in-play screen shows for good. Video nodes add and remove names; the set is stored on
/// every change and read back when the registry comes up, so it outlives a restart.
class ResidentVariableManager : public Component {
public:
    /// The stored form of the set: {"list": [names…]}.
    struct SerializableStringList {
        std::vector<std::string> list;

        template <class Fields>
        void Describe(Fields& f) {
            f("list", list);
        }
    };

    static constexpr std::string_view STORAGE_PREFIX = "ResidentVariable_";
    static constexpr std::string_view STORAGE_KEY = "ResidentVariable_ActiveSet";

    /// Whether the set is stored and read back.
    bool enablePersistence = true;

    /// The registered registry, else the one in the scene, else a new one.
    static ResidentVariableManager* Instance();

    void ActivateVariables(const std::vector<std::string>& variableNames);
    void DeactivateVariables(const std::vector<std::string>& variableNames);
    bool IsVariableActive(std::string_view variableName) const;
    /// Copies, in the order the names came.
    std::vector<std::string> GetActiveVariables() const { return activeResidentVariables; }
    std::set<std::string> GetActiveVariableSet() const;
    void ClearAll();
    void SaveState();
    void LoadState();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> activeResidentVariables;
};

}  // namespace Reelplot
