#pragma once

#include "engine/json/json.h"

#include <optional>
#include <string>

namespace Reelplot {

/// What a content folder's settings.json says the scene holds, by component and field:
/// `{"productName": "…", "startScene": "GameScene", "AIDialogService": {"apiBaseUrl": "…"}}`; the comment service's
/// address is `"DanmakuNetworkManager": {"serverUrl": "…"}`. Every key is optional.
struct SceneSettings {
    std::string productName = "Reelplot";
    std::string startScene = "GameScene";
    /// The whole document, for the scene builders that read a component's fields.
    Engine::Json document = Engine::Json::object();

    /// A field of a component, or nothing when the document does not set it.
    const Engine::Json* Field(const std::string& component, const std::string& field) const;
};

/// Reads `<content>/settings.json`. A missing file gives the defaults; a file that is no JSON object, or whose known
/// keys have the wrong type, gives the error line to print.
struct SceneSettingsResult {
    SceneSettings settings;
    std::string error;
};
SceneSettingsResult ReadSceneSettings(const std::string& contentFolder);

/// The settings of this run, once read.
SceneSettings& CurrentSceneSettings();

}  // namespace Reelplot
