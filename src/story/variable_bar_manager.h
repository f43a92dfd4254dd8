#pragma once

#include "engine/scene/component.h"
#include "story/ordered_map.h"
#include "story/variable_bar_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class VideoNode;

/// The variable bars that the in-play screen shows, one per variable. Video nodes open and close them; the bars are
/// stored on every change but forgotten when the registry comes up, so they do not outlive a restart.
class VariableBarManager : public Component {
public:
    /// The stored form: {"list": [entries…]}.
    struct SerializableVariableBarList {
        std::vector<VariableBarEntry> list;

        template <class Fields>
        void Describe(Fields& f) {
            f("list", list);
        }
    };

    static constexpr std::string_view STORAGE_KEY = "VariableBar_ActiveBars";

    bool enablePersistence = true;

    /// The registered registry, else the one in the scene, else a new one.
    static VariableBarManager* Instance();

    /// Entries that close a bar are the caller's to pass to `DeactivateVariableBars`; here they are skipped.
    void ActivateVariableBars(const std::vector<VariableBarEntry>& entries);
    /// The single bar that the node's own fields describe.
    void ActivateVariableBar(const VideoNode* node);
    void DeactivateVariableBars(const std::vector<std::string>& variableNames);
    void DeactivateAllVariableBars();
    void ClearAll();
    bool IsVariableBarActive(std::string_view variableName) const;
    std::optional<VariableBarEntry> GetVariableBarEntry(std::string_view variableName) const;
    std::vector<VariableBarEntry> GetActiveVariableBars() const;
    void SaveState();
    void LoadState();
    void ClearStateOnAwake();

    void Awake() override;
    void OnDestroy() override;

private:
    OrderedMap<VariableBarEntry> activeVariableBars;
};

}  // namespace Reelplot
