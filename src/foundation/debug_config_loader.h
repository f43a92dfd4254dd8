#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// Applies the build's "DebugConfig" shortly after the first scene has come up: whether the game logs, which log
/// categories pass, how long repeats are held back, and whether the in-game debug console shows. It waits up to
/// three seconds for the configuration manager, applies the document once, and removes itself.
class DebugConfigLoader : public Component {
public:
    static constexpr std::string_view DebugConfigResourcePath = "GameProduceFiles/Configs/DebugConfig";
    static constexpr std::string_view LogPrefix = "【日志排查】";

    struct DebugConfigData {
        bool enableLogManager = false;
        bool enableConsole = false;
        std::optional<std::vector<std::string>> enabledLogTags;
        float dedupIntervalSeconds = 0;

        template <class Fields>
        void Describe(Fields& f) {
            f("enableLogManager", enableLogManager);
            f("enableConsole", enableConsole);
            f("enabledLogTags", enabledLogTags);
            f("dedupIntervalSeconds", dedupIntervalSeconds);
        }
    };

    /// The start hook, run once after the first scene has loaded: puts a loader on an object of its own.
    static void TryApplyDebugConfig();

    void Start() override;

private:
    Routine WaitConfigManagerThenApply();
    void ApplyAndRemove();
    void ApplyDebugConfig();
    std::optional<DebugConfigData> LoadDebugConfig();
    void ApplyLogManagerConfig(const DebugConfigData& data);
    void ApplyLogManagerOff();
    void ApplyDebugConsoleVisibility(bool show);
    GameObject* FindDebugConsoleRoot() const;
    static GameObject* FindInChildrenByName(GameObject& parent, std::string_view name);

    bool applied = false;
};

}  // namespace Reelplot
