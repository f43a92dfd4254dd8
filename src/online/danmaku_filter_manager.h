#pragma once

#include "engine/json/json.h"
#include "engine/platform/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "engine/text/regex.h"
#include "foundation/config_value.h"
#include "story/danmaku_data.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class DynamicConfig;

/// The filter rules of the bullet comments, from the online configuration's "danmakuFilterRules" (read again
/// whenever a fresh configuration arrives), or one built-in rule when there are none; and the check of one comment
/// against them.
///
/// The single instance lives for the whole run, made on first use when no scene holds one. Every message goes to
/// the log under the network tag.
class DanmakuFilterManager : public Component {
public:
    static constexpr std::string_view RulesKey = "danmakuFilterRules";
    static constexpr std::string_view EnabledKey = "danmakuFiltering.enabled";
    static constexpr std::string_view ReplacementText = "***";

    /// When false every comment passes and nothing is recorded.
    bool enableFiltering = true;

    /// The live list, at the end of each load that left rules in place.
    Event<const std::vector<DanmakuFilterRule>&> OnRulesLoaded;

    /// The registered instance, else the scene's, else a new persistent one.
    static DanmakuFilterManager* Instance();

    /// True when the comment must not be shown in its present form; `reason` tells the deciding hit, empty
    /// otherwise. A Replace hit changes the comment's content.
    bool CheckDanmaku(DanmakuData& danmaku, std::string& reason);

    bool EnableFiltering() const { return enableFiltering; }
    /// Also writes the switch into the configuration, when there is one.
    void EnableFiltering(bool enabled);
    void SetEnabled(bool enabled) { EnableFiltering(enabled); }
    bool IsEnabled() const { return enableFiltering; }
    bool IsInitialized() const { return isInitialized; }

    void LoadRulesFromConfig();
    void AddDefaultRule();
    std::vector<DanmakuFilterRule> GetAllRules() const { return filterRules; }
    void AddRule(DanmakuFilterRule rule);
    void UpdateRule(DanmakuFilterRule rule);
    void DeleteRule(const std::string& ruleId);
    void ClearUserData(const std::string& userId);

    void Awake() override;
    void OnDestroy() override;

private:
    /// When a user's comment last passed the check, and which comment that was.
    struct SendRecord {
        Engine::WallTime time;
        std::string danmakuId;
    };

    bool Hits(const DanmakuFilterRule& rule, const DanmakuData& danmaku) const;
    bool HitsRegex(const std::string& pattern, const std::string& content) const;
    bool HitsSpamInterval(const DanmakuFilterRule& rule, const DanmakuData& danmaku) const;
    void FinishWithDefaultRule();
    /// False when the document holds no list of rules: the manager then stays uninitialised, with no rule.
    bool LoadRulesFromDocument(const Engine::Json& root, const DynamicConfig& current);
    void LoadRulesFromJson(const Engine::Json& rules);
    void LoadRulesFromStoredList(const ConfigList& elements);
    void HandleConfigLoaded(const DynamicConfig& config);
    Routine WaitForConfigThenLoad();
    Routine DelayedLoad();
    Routine RetryLoad();
    bool ConfigReady() const;

    std::vector<DanmakuFilterRule> filterRules;
    std::map<std::string, SendRecord> lastSendTimes;
    /// Each pattern is compiled once, on its first test.
    mutable std::map<std::string, Engine::Regex> compiledPatterns;
    bool isInitialized = false;
    bool subscribed = false;
    bool duplicate = false;
};

}  // namespace Reelplot
