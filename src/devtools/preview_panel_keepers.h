#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string_view>

namespace Reelplot {

/// The part of the authoring tool's export settings that a preview build reads.
struct PlatformExportSettingsData {
    bool enableDevtools = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("enableDevtools", enableDevtools);
    }
};

/// Reads once whether the export settings switch the developer tools on.
class PreviewDevtoolsConfigLoader : public Component {
public:
    static constexpr std::string_view SettingsPath = "GameProduceFiles/EditoData/Vexora/platform-export-settings.json";

    std::function<void(bool enableDevtools)> onLoaded;
    bool started = false;

    /// Keeps the callback (replacing an earlier one); the first call also loads, and calls it before returning.
    void Initialize(std::function<void(bool enableDevtools)> onLoadedCallback);
    /// Leaves the flag as it was unless the text reads as the settings record.
    static void ParseEnableDevtools(std::string_view json, bool& enableDevtools);

private:
    void LoadSettings();
};

/// Keeps the preview panel it sits on active while the game runs as a web preview; outside one it does nothing.
class PreviewPanelBootstrapperHelper : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static bool IsPreviewMode();

private:
    void ReactivateIfHidden(std::string_view moment);
    static Routine KeepActive(PreviewPanelBootstrapperHelper* self);
};

/// What a browser build prepares for its preview panel; nothing on this build.
struct WebGLPreviewPanelBootstrapper {
    static void Initialize() {}
};

/// The variable panel of a browser preview; it has no behaviour on this build.
class WebGLVariableTestPanel : public Component {};

}  // namespace Reelplot
