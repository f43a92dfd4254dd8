#include "menus/variable_item_ui.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/variable_manager.h"

#include <utility>

namespace Reelplot {

void VariableItemUI::Initialize(std::shared_ptr<const VariableData> variable) {
    currentVariable = std::move(variable);
    if (!currentVariable)
        return;
    ShowIcon();
    if (Text* name = nameText.Get())
        name->SetText(currentVariable->GetDisplayName());
    UpdateValue();

    const bool hasDescription = !currentVariable->description.empty();
    if (Text* description = descriptionText.Get())
        description->SetText(currentVariable->description);
    if (GameObject* container = descriptionContainer.Get())
        container->SetActive(hasDescription);
    else if (Text* description = descriptionText.Get())
        description->Object().SetActive(hasDescription);
    HideProgressBar();
}

void VariableItemUI::ShowIcon() {
    Image* icon = iconImage.Get();
    if (!icon) {
        LogWarning("[VariableItemUI] iconImage为null，无法设置图标");
        return;
    }
    VariableManager* variables = VariableManager::Instance();
    const SpriteRef found = variables ? variables->GetVariableIcon(currentVariable.get(), defaultIcon) : defaultIcon;
    SetIcon(found);
    if (!variables || !defaultIcon || found != defaultIcon)
        return;
    // Nothing of its own was found at once: it may still come from a slower source.
    variables->GetVariableIconAsync(
        currentVariable.get(),
        [image = iconImage, fallback = defaultIcon](SpriteRef sprite) {
            if (!sprite || sprite == fallback || !image)
                return;
            image->SetSprite(*sprite);
            image->SetPreserveAspect(true);
        },
        defaultIcon);
}

void VariableItemUI::SetIcon(const SpriteRef& sprite) {
    Image* icon = iconImage.Get();
    if (!icon || !sprite)
        return;
    icon->SetSprite(*sprite);
    icon->SetPreserveAspect(true);
    icon->Object().SetActive(true);
}

void VariableItemUI::UpdateValue() {
    Text* value = valueText.Get();
    if (!currentVariable || !value)
        return;
    VariableManager* variables = VariableManager::Instance();
    const VariableValue current = variables ? variables->GetVariable(currentVariable->name) : VariableValue();
    value->SetText(current.IsNothing() ? "0" : current.Text());
}

void VariableItemUI::HideProgressBar() {
    if (GameObject* container = progressBarContainer.Get())
        container->SetActive(false);
    if (Image* fill = progressBarFill.Get())
        fill->Object().SetActive(false);
    if (Text* progress = progressText.Get())
        progress->Object().SetActive(false);
}

void VariableItemUI::OnEnable() {
    updateTimer = updateInterval;
}

void VariableItemUI::Update() {
    if (!currentVariable)
        return;
    updateTimer -= Time().deltaTime;
    if (updateTimer > 0)
        return;
    UpdateValue();
    updateTimer = updateInterval;
}

}  // namespace Reelplot
