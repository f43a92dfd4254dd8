#pragma once

#include "economy/system_ui_button_style.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
}  // namespace Engine

class InventoryView;

/// The backpack button: styled by the system UI configuration, it opens the backpack from the panel placed in the
/// scene, else from a template, else from a built-in one; in toggle mode a second tap closes the panel it made.
class OpenInventoryButton : public Component {
public:
    static constexpr const char* DefaultTemplatePath = "Prefab/UI/Inventory/InventoryView";
    static constexpr const char* FallbackTemplatePaths[] = {"UI/Inventory/InventoryView", "Inventory/InventoryView",
                                                            "InventoryView"};

    Handle<InventoryView> inventoryViewInScene;
    ObjectTemplate inventoryViewTemplate;
    std::string inventoryViewTemplatePath = DefaultTemplatePath;
    bool toggleMode = false;
    /// The button's own image when not set.
    Handle<Image> buttonIcon;

    void OpenInventory();
    void CloseInventory();
    void SetInventoryViewTemplate(ObjectTemplate objectTemplate) { inventoryViewTemplate = std::move(objectTemplate); }
    void TestOpenInventory() { OpenInventory(); }

    /// The panel this button made, or null.
    GameObject* CurrentInventoryView() const { return currentInventoryView.Get(); }
    const SystemUIButtonStyle& Style() const { return style; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnTapped();
    bool MakeInventoryView();
    ObjectTemplate FindTemplate();

    Handle<Button> button;
    Handle<GameObject> currentInventoryView;
    SystemUIButtonStyle style;
};

}  // namespace Reelplot
