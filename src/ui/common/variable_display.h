#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// Shows a story variable's value, in a format, and its icon; again every `refreshInterval` seconds when that is set.
class VariableDisplay : public Component {
public:
    std::string variableName;
    Handle<Text> valueText;
    Handle<Image> iconImage;
    /// 0: no periodic refresh.
    float refreshInterval = 0;
    /// Every "{value}" is the value's text, or "无" for a variable that does not exist.
    std::string displayFormat = "{value}";

    void RefreshDisplay();

    void Start() override;
    void Update() override;

private:
    void ShowIcon(const std::string& iconPath);

    float timer = 0;
};

}  // namespace Reelplot
