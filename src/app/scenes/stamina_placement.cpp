/*
 * Creates the stamina manager on an object of its own, hands it the template of its offline claim
 * view, and builds the stamina display for the hub's resource strip.
 */
#include "app/scenes/stamina_placement.h"

#include "app/templates/stamina_templates.h"
#include "app/widgets/resource_strip.h"
#include "economy/stamina_display_view.h"
#include "economy/stamina_manager.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot {

void PlaceStamina(GameObject& chapterSelectScreen) {
    RegisterStaminaTemplates();
    StaminaManager& manager = GameObject::Create("StaminaManager").AddComponent<StaminaManager>();
    manager.offlineStaminaClaimViewTemplate = OfflineStaminaClaimViewTemplate();
    StaminaDisplayView& display = BuildStaminaDisplay(chapterSelectScreen);
    GameObject& strip = HubResourceStrip(chapterSelectScreen);
    // The strip is told the display's built width, so read it after building.
    AddToResourceStrip(strip, display.Object(), ResourceStripSlot::Stamina, display.Transform().SizeDelta().x);
}

}  // namespace Reelplot
