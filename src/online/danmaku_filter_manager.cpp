/*
 * Keeps a single manager of comment filter rules alive, edits its rule list in memory and decides
 * when the rules are read from the configuration. Awake registers the instance, subscribes to
 * configuration events and then loads at once or polls until the configuration is ready. Later
 * events go through DelayedLoad, which hands over to RetryLoad when the configuration is not
 * ready. These paths meet in LoadRulesFromConfig, which refills the same list that the add, update
 * and delete methods change, so such edits last only until the next successful reading.
 */
#include "online/danmaku_filter_manager.h"

#include "engine/base/stack_trace.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_filter_rule_reading.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Reelplot {

DanmakuFilterManager* DanmakuFilterManager::Instance() {
    return SingleInstance<DanmakuFilterManager>::FindOrCreate("DanmakuFilterManager");
}

void DanmakuFilterManager::Awake() {
    if (!SingleInstance<DanmakuFilterManager>::Register(*this)) {
        // The mark makes OnDestroy do nothing for this copy, which has neither registered nor
        // subscribed and must not disturb the registered instance.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        LogManager::LogError("【弹幕过滤】ConfigManager实例为空，无法初始化", LogTag::Network);
        return;
    }
    // Subscribing comes before the readiness test, so a configuration that arrives while the
    // routine below is polling is still noticed.
    config->OnConfigLoaded.Add(this, &DanmakuFilterManager::HandleConfigLoaded);
    subscribed = true;
    if (config->IsInitialized())
        LoadRulesFromConfig();
    else
        StartRoutine(WaitForConfigThenLoad());
}

void DanmakuFilterManager::OnDestroy() {
    if (duplicate)
        return;
    if (ConfigManager* config = SingleInstance<ConfigManager>::Registered(); config && subscribed)
        config->OnConfigLoaded.Remove(this, &DanmakuFilterManager::HandleConfigLoaded);
    lastSendTimes.clear();
    SingleInstance<DanmakuFilterManager>::Unregister(*this);
}

void DanmakuFilterManager::EnableFiltering(bool enabled) {
    enableFiltering = enabled;
    if (ConfigManager* config = ConfigManager::Instance())
        config->SetConfigValue(std::string(EnabledKey), enabled, true);
}

// Appends without looking for an equal rule, so two calls give two rules. It blocks a comment that
// holds the pattern anywhere in its text.
void DanmakuFilterManager::AddDefaultRule() {
    DanmakuFilterRule rule;
    rule.name = "默认敏感词过滤";
    rule.description = "过滤常见敏感词汇";
    rule.type = FilterType::Contains;
    rule.pattern = "敏感词";
    rule.isEnabled = true;
    rule.action = FilterAction::Block;
    filterRules.push_back(std::move(rule));
}

// A rule without an id gets a new one, since UpdateRule and DeleteRule find rules by id alone. An
// id already in the list is not rejected: UpdateRule would then change the first match and
// DeleteRule remove them all.
void DanmakuFilterManager::AddRule(DanmakuFilterRule rule) {
    if (rule.id.empty())
        rule.id = Engine::NewGuid();
    rule.createTime = LocalDateTimeNow();
    rule.updateTime = rule.createTime;
    filterRules.push_back(std::move(rule));
}

// The whole stored rule is replaced, not merged. Its creation time becomes whatever the given rule
// carries, so callers should start from a copy of the existing one.
void DanmakuFilterManager::UpdateRule(DanmakuFilterRule rule) {
    const auto found = std::find_if(filterRules.begin(), filterRules.end(),
                                    [&rule](const DanmakuFilterRule& existing) { return existing.id == rule.id; });
    if (found == filterRules.end()) {
        LogManager::LogWarning("【弹幕过滤】未找到规则: " + rule.id, LogTag::Network);
        return;
    }
    rule.updateTime = LocalDateTimeNow();
    *found = std::move(rule);
}

void DanmakuFilterManager::DeleteRule(const std::string& ruleId) {
    if (ruleId.empty())
        return;
    if (std::erase_if(filterRules, [&ruleId](const DanmakuFilterRule& rule) { return rule.id == ruleId; }) == 0)
        LogManager::LogWarning("【弹幕过滤】未找到规则: " + ruleId, LogTag::Network);
}

// With the record gone, the user's next comment has no predecessor to be measured against, so a
// spam interval rule cannot hit it.
void DanmakuFilterManager::ClearUserData(const std::string& userId) {
    lastSendTimes.erase(userId);
}

bool DanmakuFilterManager::ConfigReady() const {
    const ConfigManager* config = SingleInstance<ConfigManager>::Find();
    return config && config->IsInitialized();
}

void DanmakuFilterManager::HandleConfigLoaded(const DynamicConfig& /*config*/) {
    StartRoutine(DelayedLoad());
}

Routine DanmakuFilterManager::WaitForConfigThenLoad() {
    // Ten waits of half a second give the configuration about five seconds. Readiness is tested
    // again after the loop because the loop ends both on success and when the waits run out.
    for (int wait = 0; wait < 10 && !ConfigReady(); ++wait)
        co_await WaitSeconds(0.5f);
    if (ConfigReady())
        LoadRulesFromConfig();
    else
        LogManager::LogError("【弹幕过滤】ConfigManager初始化超时，无法加载规则", LogTag::Network);
}

Routine DanmakuFilterManager::DelayedLoad() {
    co_await WaitSeconds(0.5f);
    if (!ConfigReady()) {
        LogManager::LogWarning("【弹幕过滤】ConfigManager尚未完全初始化，跳过规则加载", LogTag::Network);
        // The retries run as a routine of their own, and this one ends without touching the
        // current rules.
        StartRoutine(RetryLoad());
        co_return;
    }
    try {
        LoadRulesFromConfig();
    } catch (const std::exception& error) {
        LogManager::LogWarning(std::string("【弹幕过滤】延迟加载规则时发生非致命错误: ") + error.what(),
                               LogTag::Network);
        if (filterRules.empty())
            FinishWithDefaultRule();
    }
}

// Waits a second before each of three tries, so with the half second of DelayedLoad the default is
// considered about 3.5 seconds after the event.
Routine DanmakuFilterManager::RetryLoad() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        co_await WaitSeconds(1);
        if (!ConfigReady())
            continue;
        try {
            LoadRulesFromConfig();
            co_return;
        } catch (const std::exception& error) {
            LogManager::LogWarning(std::string("【弹幕过滤】重试加载规则失败: ") + error.what(), LogTag::Network);
        }
    }
    LogManager::LogWarning("【弹幕过滤】多次尝试加载规则均失败，使用默认规则", LogTag::Network);
    // Rules from an earlier load stay in force; the built-in one steps in only for an empty list.
    if (filterRules.empty())
        FinishWithDefaultRule();
}

// The rule and the flag are set before the event is raised, so listeners find the manager
// initialised and the list filled.
void DanmakuFilterManager::FinishWithDefaultRule() {
    AddDefaultRule();
    isInitialized = true;
    OnRulesLoaded.Raise(filterRules);
}

}  // namespace Reelplot
