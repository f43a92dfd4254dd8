#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class Text;
}  // namespace Engine

/// Shows the seconds left of a timed mini-game in a text element.
class CountDownController : public Component {
public:
    /// Else the text on its own object.
    Handle<Text> targetText;
    int defaultFontSize = 24;
    std::string defaultHexColor = "FFFFFF";

    /// False when there is no text to show it in.
    bool Open(float time, const std::string& hexColor, int fontSize);
    bool Close();
    /// "12.50 s".
    void SetTime(float value);
    /// An empty colour means the default one; a colour that does not read leaves the text's colour as it is.
    void SetColor(const std::string& hexColor);
    void SetFontSize(std::optional<int> fontSize = std::nullopt);
    /// "#" and six upper-case digits, "#FFFFFF" for anything else.
    static std::string NormalizeHexColor(std::string_view hex);
    bool EnsureTextResolved();

    void Awake() override;
};

}  // namespace Reelplot
