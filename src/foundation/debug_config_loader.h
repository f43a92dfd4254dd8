#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/log_config.h"

#include <memory>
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

    /// For the scene to hand the log manager as it places it: logging on with the categories that the built-in
    /// document names. The loader applies the document only once the configuration manager answers, a frame or more
    /// into the run, after the direct entry into a chapter has already reported what it found; with this the log
    /// the document asks for holds those lines too. Null when the document is missing or unreadable or leaves
    /// logging off: the manager then keeps its own configuration.
    static std::shared_ptr<LogConfig> StartUpLogConfig();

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
    /// Whether the tag's name is in the list, ignoring case.
    static bool IsListed(const std::vector<std::string>& names, LogTag tag);

    bool applied = false;
};

}  // namespace Reelplot
