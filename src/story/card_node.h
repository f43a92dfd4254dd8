#pragma once

#include "engine/base/vector2.h"
#include "story/base_node.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"

#include <string>
#include <vector>

namespace Reelplot {

/// The fields of a card node, all of which its `Initialize` resets.
struct CardNodeContent {
    std::string cardImagePath;
    /// In layout units.
    Engine::Vector2 cardSize{200, 300};
    /// Spread of the fan of cards, in degrees.
    float fanAngle = 30;
    std::vector<VariableCondition> conditions;
    /// Applied when the card is picked.
    std::vector<VariableEffect> effects;
    /// Shown, marked unavailable, while its conditions fail.
    bool showWhenUnavailable = true;
    std::string unavailableMessage;
    /// Seconds.
    float animationDuration = 0.5f;
    /// The text on the card.
    std::string description;
    bool requireAd = false;
    std::string requireAdDialog;
    std::string adType;
    bool unlockAchievement = false;
    std::string unlockAchievementName;
    std::vector<std::string> activateSystems;
    std::vector<std::string> deactivateSystems;
    std::vector<std::string> openPanels;
    /// Offered as soon as the clip plays.
    bool showEarly = false;
};

/// A card option, fanned out on screen with its siblings.
class CardNode final : public BaseNode, public CardNodeContent {
public:
    CardNode();

    void Initialize() override;

    /// False while inactive; otherwise whether every condition holds.
    bool CheckConditions(VariableManager* variableManager) const;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("cardImagePath", cardImagePath);
        DescribeVector2(f, "cardSize", cardSize);
        f("fanAngle", fanAngle);
        f("conditions", conditions);
        f("effects", effects);
        f("showWhenUnavailable", showWhenUnavailable);
        f("unavailableMessage", unavailableMessage);
        f("animationDuration", animationDuration);
        f("description", description);
        f("requireAd", requireAd);
        f("requireAdDialog", requireAdDialog);
        f("adType", adType);
        f("unlockAchievement", unlockAchievement);
        f("unlockAchievementName", unlockAchievementName);
        f("activateSystems", activateSystems);
        f("deactivateSystems", deactivateSystems);
        f("openPanels", openPanels);
        f("showEarly", showEarly);
    }
};

}  // namespace Reelplot
