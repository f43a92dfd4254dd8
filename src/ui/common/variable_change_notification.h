#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// The popup of one variable's change: it slides in from the right with the variable's icon and name, counts from
/// the old to the new value beside an up or down mark and a green or red bar, then slides out and goes.
class VariableChangeNotification : public Component {
public:
    /// A filled image.
    Handle<Image> fillImage;
    Handle<Text> variableNameText;
    Handle<Text> valueText;
    Handle<Image> variableIcon;
    Handle<GameObject> increaseIcon;
    Handle<GameObject> decreaseIcon;
    Sprite DefaultIcon;

    /// The count from the old to the new value.
    float animationDuration = 1;
    Color increaseColor{0, 1, 0, 1};
    Color decreaseColor{1, 0, 0, 1};
    Color normalColor{1, 1, 1, 1};
    /// How far to the right of its place it slides from and to.
    float moveOffset = 200;

    /// Shows the change, restarting from the slide-in if it was already showing or hiding.
    void Show(const std::string& variableName, float oldValue, float newValue, SpriteRef icon);
    void StartHiding();
    void StopAllAnimations();

    bool IsHiding() const { return isHiding; }

    void Update() override;
    void OnDestroy() override;

private:
    void ShowIcon(SpriteRef icon);
    SpriteRef FindIcon(const std::string& variableName);
    SpriteRef LoadIconAt(const std::string& path);
    void ShowValue(float value);

    float targetValue = 0;
    float currentValue = 0;
    Tween valueTweener;
    Tween moveTweener;
    float showStartTime = 0;
    bool isHiding = false;
    bool isDestroying = false;
};

}  // namespace Reelplot
