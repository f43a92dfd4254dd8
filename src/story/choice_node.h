#pragma once

#include "story/base_node.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The node to go to when the AI dialog service reports an intent.
struct ChoiceIntentNodeMapItem {
    std::string intent;
    std::string nodeId;

    template <class Fields>
    void Describe(Fields& f) {
        f("intent", intent);
        f("nodeId", nodeId);
    }
};

/// A choice's AI settings in their nested form.
struct ChoiceAIDialogConfig {
    bool enabled = false;
    std::string characterId;
    std::string sceneState;
    std::vector<ChoiceIntentNodeMapItem> intentToNodeMap;
    /// The nodes the AI may choose.
    std::vector<std::string> candidateNodeIds;
    /// Where to go when the AI gives no node.
    std::string fallbackNodeId;
    int maxTurns = 3;

    template <class Fields>
    void Describe(Fields& f) {
        f("enabled", enabled);
        f("characterId", characterId);
        f("sceneState", sceneState);
        f("intentToNodeMap", intentToNodeMap);
        f("candidateNodeIds", candidateNodeIds);
        f("fallbackNodeId", fallbackNodeId);
        f("maxTurns", maxTurns);
    }
};

/// The fields of a choice node that its `Initialize` resets.
struct ChoiceNodeContent {
    /// The button's label.
    std::string choiceText;
    std::string description;
    /// Clip time in seconds from which the choice shows; 0 or less for no timed appearance.
    float appearTime = -1;
    std::vector<VariableCondition> conditions;
    /// Applied when the choice is taken.
    std::vector<VariableEffect> effects;
    bool requireAd = false;
    /// Asked before the advertisement.
    std::string requireAdDialog;
    bool isRewardAd = true;
    std::string adType;
    bool unlockAchievement = false;
    std::string unlockAchievementName;
    std::vector<std::string> activateSystems;
    std::vector<std::string> deactivateSystems;
    std::vector<std::string> openPanels;
    bool clickToastEnabled = false;
    std::string clickToastText;
    /// The label is computed from `dynamicTextPattern`.
    bool hasDynamicText = false;
    std::string dynamicTextPattern;
    /// An image region over the video instead of a button.
    bool isOverlayImageChoice = false;
    std::string overlayImagePath;
    bool isClickable = true;
    int tierIndex = 0;
    /// Tappable, but its image is not drawn.
    bool hideOverlayDisplay = false;
    /// Fractions of the screen, from the left and from the top.
    float overlayCenterX = 0.5f;
    float overlayCenterY = 0.5f;
    float overlayWidth = 1;
    float overlayHeight = 1;
    /// Clockwise.
    float overlayRotationDeg = 0;
    /// Offered only with a probability, drawn with its group.
    bool isProbabilityChoice = false;
    float probability = 0;
    std::string probabilityExpression;
    int groupId = 0;
    int maxCount = 0;
    /// A shown choice goes as soon as its conditions stop holding.
    bool realtimeConditionCheck = false;
    bool isNewbieGuide = false;
    /// 0 for the default vibration.
    int vibrationIntensity = 0;
    int vibrationDurationMs = 0;
    ChoiceAIDialogConfig aiDialogConfig;
    /// The AI settings in their flat form, used when the nested form is neither enabled nor names a character.
    bool enableAiDialog = false;
    std::string aiCharacterId;
    std::string aiSceneState;
    std::vector<ChoiceIntentNodeMapItem> intentToNodeMap;
    std::vector<std::string> candidateNodeIds;
    std::string aiFallbackNodeId;
    int aiMaxTurns = 3;
};

/// The fields of a choice node that its `Initialize` leaves as they are.
struct ChoiceNodeKept {
    /// Shown, marked unavailable, while its conditions fail.
    bool showWhenUnavailable = false;
    std::string unavailableMessage;
    /// Shown as soon as the clip plays, not at its end or at `appearTime`.
    bool showEarly = false;
};

/// A choice the player can take, as a button or as an image region over the video.
class ChoiceNode final : public BaseNode, public ChoiceNodeContent, public ChoiceNodeKept {
public:
    using AIDialogConfig = ChoiceAIDialogConfig;
    using IntentNodeMapItem = ChoiceIntentNodeMapItem;

    ChoiceNode();

    /// Resets the choice's own fields; unlike the other kinds it leaves `nodeName` absent.
    void Initialize() override;

    /// False while inactive; otherwise whether every condition holds.
    bool CheckConditions(VariableManager* variableManager) const;
    void ApplyEffects(VariableManager* variableManager) const;

    /// The label to show: `choiceText`, or the dynamic pattern with each placeholder computed.
    std::string GetDynamicChoiceText(VariableManager* variableManager) const;
    /// One placeholder's value: a whole number as such, else with one decimal.
    static std::string CalculateExpression(std::string_view expression, VariableManager* variableManager);
    /// Holds a placeholder's value to 0..100 with at most one decimal; a text that is no number stays as it is.
    static std::string ApplyRangeLimitToExpressionResult(std::string_view expressionResult);

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("choiceText", choiceText);
        f("description", description);
        f("appearTime", appearTime);
        f("conditions", conditions);
        f("effects", effects);
        f("showWhenUnavailable", showWhenUnavailable);
        f("unavailableMessage", unavailableMessage);
        f("requireAd", requireAd);
        f("requireAdDialog", requireAdDialog);
        f("isRewardAd", isRewardAd);
        f("adType", adType);
        f("unlockAchievement", unlockAchievement);
        f("unlockAchievementName", unlockAchievementName);
        f("activateSystems", activateSystems);
        f("deactivateSystems", deactivateSystems);
        f("openPanels", openPanels);
        f("clickToastEnabled", clickToastEnabled);
        f("clickToastText", clickToastText);
        f("hasDynamicText", hasDynamicText);
        f("dynamicTextPattern", dynamicTextPattern);
        f("isOverlayImageChoice", isOverlayImageChoice);
        f("overlayImagePath", overlayImagePath);
        f("isClickable", isClickable);
        f("tierIndex", tierIndex);
        f("hideOverlayDisplay", hideOverlayDisplay);
        f("overlayCenterX", overlayCenterX);
        f("overlayCenterY", overlayCenterY);
        f("overlayWidth", overlayWidth);
        f("overlayHeight", overlayHeight);
        f("overlayRotationDeg", overlayRotationDeg);
        f("isProbabilityChoice", isProbabilityChoice);
        f("probability", probability);
        f("probabilityExpression", probabilityExpression);
        f("groupId", groupId);
        f("maxCount", maxCount);
        f("showEarly", showEarly);
        f("realtimeConditionCheck", realtimeConditionCheck);
        f("isNewbieGuide", isNewbieGuide);
        f("vibrationIntensity", vibrationIntensity);
        f("vibrationDurationMs", vibrationDurationMs);
        f("aiDialogConfig", aiDialogConfig);
        f("enableAiDialog", enableAiDialog);
        f("aiCharacterId", aiCharacterId);
        f("aiSceneState", aiSceneState);
        f("intentToNodeMap", intentToNodeMap);
        f("candidateNodeIds", candidateNodeIds);
        f("aiFallbackNodeId", aiFallbackNodeId);
        f("aiMaxTurns", aiMaxTurns);
    }
};

}  // namespace Reelplot
