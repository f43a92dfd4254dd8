#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"
#include "story/variable_data.h"

#include <memory>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// One row of the variable panel: the variable's icon, display name, value (read again every half second) and
/// description.
class VariableItemUI : public Component {
public:
    Handle<Image> iconImage;
    Handle<Text> nameText;
    Handle<Text> valueText;
    Handle<Text> descriptionText;
    /// Shown only when there is a description; without it the description text itself is shown or hidden.
    Handle<GameObject> descriptionContainer;
    // The progress-bar parts, always hidden.
    Handle<Text> progressText;
    Handle<Image> progressBarFill;
    Handle<GameObject> progressBarContainer;
    /// The icon until the variable's own is found.
    SpriteRef defaultIcon;
    float updateInterval = 0.5f;

    void Initialize(std::shared_ptr<const VariableData> variable);
    void UpdateValue();
    void HideProgressBar();
    const VariableData* CurrentVariable() const { return currentVariable.get(); }

    void OnEnable() override;
    void Update() override;

private:
    void ShowIcon();
    void SetIcon(const SpriteRef& sprite);

    std::shared_ptr<const VariableData> currentVariable;
    float updateTimer = 0;
};

}  // namespace Reelplot
