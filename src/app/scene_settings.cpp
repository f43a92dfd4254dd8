/*
 * Reads settings.json into the run's settings and looks up component fields in the kept document.
 * The two top-level names are checked here, whereas component fields are checked by whoever asks
 * for them through Field.
 */
#include "app/scene_settings.h"

#include "engine/base/run_state.h"
#include "engine/platform/files.h"

#include <filesystem>

namespace Reelplot {

using namespace Engine;

// The pointer leads into document, so it holds only while that document is neither changed nor
// replaced. A component entry that is not an object counts as absent.
const Json* SceneSettings::Field(const std::string& component, const std::string& field) const {
    const auto holder = document.find(component);
    if (holder == document.end() || !holder->is_object())
        return nullptr;
    const auto value = holder->find(field);
    return value == holder->end() ? nullptr : &*value;
}

SceneSettingsResult ReadSceneSettings(const std::string& contentFolder) {
    SceneSettingsResult result;
    const std::string path = (std::filesystem::path(contentFolder) / "settings.json").string();
    if (!Files::Exists(path))
        return result;
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        result.error = "cannot read " + path;
        return result;
    }
    JsonResult<Json> parsed = ParseJson(*text);
    if (!parsed.error.empty() || !parsed.value.is_object()) {
        result.error = path + " is not a JSON object" + (parsed.error.empty() ? "" : ": " + parsed.error);
        return result;
    }
    SceneSettings& settings = result.settings;
    // Settings may be half filled when an error returns: with "productName": "A" and "startScene":
    // 5, the name is already "A". Callers must look at error first.
    for (const auto& [key, target] :
         {std::pair{"productName", &settings.productName}, std::pair{"startScene", &settings.startScene}}) {
        if (const auto value = parsed.value.find(key); value != parsed.value.end()) {
            if (!value->is_string()) {
                result.error = path + ": \"" + key + "\" must be a string";
                return result;
            }
            *target = value->get<std::string>();
        }
    }
    // Moved last, since the lookups above still read parsed.value.
    settings.document = std::move(parsed.value);
    return result;
}

SceneSettings& CurrentSceneSettings() {
    return RunState<SceneSettings>();
}

}  // namespace Reelplot
