#pragma once

#include "engine/base/vector2.h"
#include "story/base_node.h"
#include "story/subtitle_group.h"
#include "story/variable_bar_entry.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"
#include "story/variable_rate_effect.h"
#include "story/vibration_event.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

enum class VideoNodeDisplayType : int {
    Video = 0,
    Image = 1,
    /// An image when only an image is given, else the clip.
    Auto = 2,
};

/// What a video node does to the currency bar; a node without a value hides it.
enum class VideoNodeCurrencyViewMode : int {
    Inherit = 0,
    Show = 1,
    Hide = 2,
};

/// The fields of a video node that its `Initialize` resets.
struct VideoNodeContent {
    /// A logical path, or a URL.
    std::string videoClipPath;
    /// A still image shown instead of a clip.
    std::string imagePath;
    VideoNodeDisplayType displayType = VideoNodeDisplayType::Auto;
    /// For the memory and checkpoint screens.
    std::string thumbnailPath;
    bool autoPlayNext = false;
    /// The node then waits at its loop point for the player's choice.
    bool loop = false;
    /// 0 to 1.
    float volume = 1;
    /// The node does not end before its subtitle lines have.
    bool waitForSubtitles = true;
    bool canSkipSubtitles = true;
    SubtitleGroup subtitles;
    /// The author's length in seconds; -1 for none.
    float duration = -1;
    /// The node ends the chapter.
    bool isEndpoint = false;
    /// Subtitles of an older form, parallel to `subtitleTimes`.
    std::vector<std::string> subtitleArray;
    std::vector<float> subtitleTimes;
    /// The node can be replayed from the memory screen.
    bool isMemory = false;
    std::string memoryId;
    std::string memoryName;
    std::string memoryDescription;
    /// The node shows a dialogue box with typed text.
    bool isDialogNode = false;
    /// May hold several segments.
    std::string dialogText;
    std::string dialogSpeaker;
    /// The author's seconds per character; the dialogue box types at the global speed.
    float typingSpeed = 0.05f;
    std::string dialogAudioPath;
    /// Applied when the node plays.
    std::vector<VariableEffect> effects;
    /// Applied every second while the node plays.
    std::vector<VariableRateEffect> rateEffects;
    std::vector<VibrationEvent> vibrationEvents;
    /// When the node may be entered; see `VideoNode::CheckConditions`.
    std::vector<VariableCondition> conditions;
    /// Offered as an option while its conditions fail, the node still shows, marked unavailable.
    bool showWhenUnavailable = true;
    /// The label when the node is offered as a button, before `title`.
    std::string description;
    /// A linked tip node.
    std::string tipNodeId;
    bool unlockAchievement = false;
    std::string unlockAchievementName;
    /// Feature systems switched on and off, and named panels opened, when the node plays.
    std::vector<std::string> activateSystems;
    std::vector<std::string> deactivateSystems;
    std::vector<std::string> openPanels;
    /// The node takes part in a weighted draw among sibling successors, weighted by `probabilityExpression`.
    bool isRandom = false;
    std::string probabilityExpression;
    /// The node ends at a random moment between the two times, in seconds after the clip starts.
    bool hasRandomTimeEvent = false;
    float randomTimeMinSeconds = 0;
    float randomTimeMaxSeconds = 0;
    /// One variable bar, described by the next four fields.
    bool showVariableBar = false;
    std::string variableBarName;
    std::string variableBarColor = "#ffffff";
    /// "下" puts the bar at the bottom, anything else at the top.
    std::string variableBarPosition = "上";
    /// Empty for the variable's own maximum.
    std::string variableBarMax;
    /// Several bars to show or close; when it holds any, it wins over the single bar.
    std::vector<VariableBarEntry> variableBars;
    bool activateVariableBar = false;
    bool closeVariableBar = false;
    /// Jumps can target this node by `jumpPointId`.
    bool isJumpPoint = false;
    std::string jumpPointId;
    std::string jumpPointDescription;
    /// A key point reported to analytics when the node plays.
    std::string analyticsKey;
    bool requireAd = false;
    bool isRewardAd = true;
    std::string adType;
    std::optional<VideoNodeCurrencyViewMode> currencyViewMode;
    /// A condition expression that ends the node when it holds.
    std::string completeMonitorExpression;
    /// Variable names added to and removed from the resident display.
    std::vector<std::string> residentVariableShow;
    std::vector<std::string> residentVariableHide;
};

/// The fields of a video node that its `Initialize` leaves as they are.
struct VideoNodeShowcase {
    /// A black screen instead of a clip.
    bool isBlackScreen = false;
    /// The node shows shop items.
    bool isProductShowcase = false;
    std::vector<std::string> showcaseProductIds;
    /// Seconds the showcase stays.
    float showcaseDisplayDuration = 10;
    bool showcaseAutoHide = true;
    /// Fractions of the screen.
    Engine::Vector2 showcasePosition{0.1f, 0.9f};
    Engine::Vector2 showcaseSize{0.3f, 0.2f};
    bool showcaseOnlyShowUnpurchased = true;
    bool showcaseHideIfAllPurchased = true;
    bool showcaseEnableScrollAnimation = true;
};

/// The main kind of node: a clip, or a still image, with everything that happens while it shows.
class VideoNode final : public BaseNode, public VideoNodeContent, public VideoNodeShowcase {
public:
    VideoNode();

    void Initialize() override;

    VideoNodeDisplayType GetActualDisplayType() const;

    /// Whether the node may be entered now. Unlike the other kinds, an inactive video node still passes.
    bool CheckConditions(VariableManager* variableManager) const;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("videoClipPath", videoClipPath);
        f("imagePath", imagePath);
        f("displayType", displayType);
        f("thumbnailPath", thumbnailPath);
        f("autoPlayNext", autoPlayNext);
        f("loop", loop);
        f("volume", volume);
        f("waitForSubtitles", waitForSubtitles);
        f("canSkipSubtitles", canSkipSubtitles);
        f("subtitles", subtitles);
        f("duration", duration);
        f("isEndpoint", isEndpoint);
        f("subtitleArray", subtitleArray);
        f("subtitleTimes", subtitleTimes);
        f("isMemory", isMemory);
        f("memoryId", memoryId);
        f("memoryName", memoryName);
        f("memoryDescription", memoryDescription);
        f("isDialogNode", isDialogNode);
        f("dialogText", dialogText);
        f("dialogSpeaker", dialogSpeaker);
        f("typingSpeed", typingSpeed);
        f("dialogAudioPath", dialogAudioPath);
        f("effects", effects);
        f("rateEffects", rateEffects);
        f("vibrationEvents", vibrationEvents);
        f("conditions", conditions);
        f("showWhenUnavailable", showWhenUnavailable);
        f("description", description);
        f("tipNodeId", tipNodeId);
        f("unlockAchievement", unlockAchievement);
        f("unlockAchievementName", unlockAchievementName);
        f("activateSystems", activateSystems);
        f("deactivateSystems", deactivateSystems);
        f("openPanels", openPanels);
        f("isRandom", isRandom);
        f("probabilityExpression", probabilityExpression);
        f("hasRandomTimeEvent", hasRandomTimeEvent);
        f("randomTimeMinSeconds", randomTimeMinSeconds);
        f("randomTimeMaxSeconds", randomTimeMaxSeconds);
        f("showVariableBar", showVariableBar);
        f("variableBarName", variableBarName);
        f("variableBarColor", variableBarColor);
        f("variableBarPosition", variableBarPosition);
        f("variableBarMax", variableBarMax);
        f("variableBars", variableBars);
        f("activateVariableBar", activateVariableBar);
        f("closeVariableBar", closeVariableBar);
        f("isJumpPoint", isJumpPoint);
        f("jumpPointId", jumpPointId);
        f("jumpPointDescription", jumpPointDescription);
        f("analyticsKey", analyticsKey);
        f("requireAd", requireAd);
        f("isRewardAd", isRewardAd);
        f("adType", adType);
        f("isBlackScreen", isBlackScreen);
        f("isProductShowcase", isProductShowcase);
        f("showcaseProductIds", showcaseProductIds);
        f("showcaseDisplayDuration", showcaseDisplayDuration);
        f("showcaseAutoHide", showcaseAutoHide);
        DescribeVector2(f, "showcasePosition", showcasePosition);
        DescribeVector2(f, "showcaseSize", showcaseSize);
        f("showcaseOnlyShowUnpurchased", showcaseOnlyShowUnpurchased);
        f("showcaseHideIfAllPurchased", showcaseHideIfAllPurchased);
        f("showcaseEnableScrollAnimation", showcaseEnableScrollAnimation);
        f("currencyViewMode", currencyViewMode);
        f("completeMonitorExpression", completeMonitorExpression);
        f("residentVariableShow", residentVariableShow);
        f("residentVariableHide", residentVariableHide);
    }
};

}  // namespace Reelplot
