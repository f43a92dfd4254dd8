#include "app/scenes/hack_placement.h"

#include "app/widgets/keep_clear.h"
#include "player/hack/hack_ui_manager.h"

namespace Reelplot {

void KeepHackPanelClear(HackUIManager& screen, GameObject& playScreen, RectTransform* speedSelector) {
    GameObject* area = screen.Object().FindChild("HackUIArea");
    if (!area)
        return;
    // Two ways, each on its own axis: down from the bar at the top, left of what stands at the right.
    if (speedSelector)
        area->AddComponent<KeepClear>().controls = {speedSelector};
    KeepClear& left = area->AddComponent<KeepClear>();
    left.way = KeepClear::Way::Left;
    for (const char* path :
         {"OpenShopButton", "CheckpointButton", "VariablePanelButton", "DanmakuControls/DanmakuButton",
          "DanmakuControls/DanmakuSwitch", "AdRewardedButton", "SkipVideoButton"})
        if (GameObject* control = playScreen.FindChild(path))
            left.controls.emplace_back(&control->Transform());
}

}  // namespace Reelplot
