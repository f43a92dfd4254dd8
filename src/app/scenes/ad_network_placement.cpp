#include "app/scenes/ad_network_placement.h"

#include "ads/example.h"
#include "app/scene_settings.h"
#include "app/templates/privacy_policy_dialog_template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "menus/privacy_policy_dialog.h"

namespace Reelplot {

namespace {

/// A text field that the content's settings give a component, else `fallback`.
std::string TextSetting(const std::string& component, const std::string& field, std::string fallback) {
    const Engine::Json* value = CurrentSceneSettings().Field(component, field);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

bool FlagSetting(const std::string& component, const std::string& field) {
    const Engine::Json* value = CurrentSceneSettings().Field(component, field);
    return value && value->is_boolean() && value->get<bool>();
}

}  // namespace

void PlaceAdNetwork() {
    Example& bridge = GameObject::Create("Example").AddComponent<Example>();
    bridge.testMode = FlagSetting("Example", "testMode");

    // Over the chapter selection and the story, under the developer tools. Looked up by name, inactive ones
    // included: while the scene is being built its canvases are not active yet.
    GameObject* overlay = GameObject::Find("OverlayCanvas", true);
    if (!overlay || !overlay->GetComponent<Canvas>())
        return;
    PrivacyPolicyDialog& dialog = BuildPrivacyPolicyDialog(*overlay);
    dialog.PRIVACY_POLICY_URL = TextSetting("PrivacyPolicyDialog", "PRIVACY_POLICY_URL", "");
    dialog.USER_AGREEMENT_URL = TextSetting("PrivacyPolicyDialog", "USER_AGREEMENT_URL", "");
}

}  // namespace Reelplot
