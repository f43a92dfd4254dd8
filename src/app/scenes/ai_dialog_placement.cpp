/*
 * Creates the AI dialog client and copies into it those settings that have the expected type;
 * other fields keep the defaults of AIDialogService.
 */
#include "app/scenes/ai_dialog_placement.h"

#include "app/scene_settings.h"
#include "engine/scene/game_object.h"
#include "online/ai_dialog_service.h"

#include <algorithm>

namespace Reelplot {
namespace {

const Json* Setting(const char* field) {
    return CurrentSceneSettings().Field("AIDialogService", field);
}

void ReadText(const char* field, std::string& target) {
    if (const Json* value = Setting(field); value && value->is_string())
        target = value->get<std::string>();
}

}  // namespace

void PlaceAIDialogService() {
    AIDialogService& service = GameObject::Create("AIDialogService").AddComponent<AIDialogService>();
    ReadText("apiBaseUrl", service.apiBaseUrl);
    ReadText("userId", service.userId);
    // Clamped as a double before narrowing, so a huge number cannot overflow the float: -5 becomes
    // 0 and 100000 becomes 86400, one day.
    if (const Json* value = Setting("timeoutSeconds"); value && value->is_number())
        service.timeoutSeconds = static_cast<float>(std::clamp(value->get<double>(), 0.0, 86400.0));
    if (const Json* value = Setting("enableRawResponseLog"); value && value->is_boolean())
        service.enableRawResponseLog = value->get<bool>();
}

}  // namespace Reelplot
