#pragma once

#include "economy/vip_config.h"
#include "engine/base/handle.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace Reelplot::Engine {
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::VIP {

/// One row of a VIP reward list: the reward's text and an icon found by the variable it names.
class VIPRewardItemUI : public Component {
public:
    Handle<Image> iconImage;
    Handle<Text> rewardText;
    std::optional<Sprite> defaultIcon;

    void Initialize(const VIPReward* reward);
    /// The variable a reward text names ("体力" of "体力+5"); empty when none can be read.
    static std::string ExtractVariableName(const std::string& text);

private:
    /// A sprite found at once, else none; slower loads started here show their sprite when it comes.
    std::optional<Sprite> FindIcon(const std::string& variableName);
    void LoadIconChainAsync(std::string variableName, int pathIndex);
};

}  // namespace Reelplot::VIP
