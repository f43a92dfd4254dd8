/*
 * Rebuilds the filter rules from the current configuration. LoadRulesFromConfig obtains an
 * initialised manager, empties the old list, turns the configuration into a JSON document and
 * passes both forms to LoadRulesFromDocument. That method picks a reader for the typed list or for
 * plain JSON, and the reader appends to the shared rule list, skipping entries it cannot use. An
 * unreadable configuration or a list that yields nothing ends with the built-in rule, while a
 * document without a rule list ends the load with no rule and no event.
 */
#include "engine/base/stack_trace.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_filter_rule_reading.h"

#include <fmt/format.h>

#include <exception>
#include <optional>

namespace Reelplot {
namespace {

void LoadError(std::string_view message) {
    LogManager::LogError(message, LogTag::Network);
}

/// The configuration manager once initialised, initialising it now if need be; null when it cannot be.
ConfigManager* InitializedConfig() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        LoadError("【加载过滤规则】ConfigManager实例为空，尝试创建实例");
        config = ConfigManager::Instance();
        if (!config) {
            LoadError("【加载过滤规则】无法创建ConfigManager实例，添加默认规则并返回");
            return nullptr;
        }
    }
    if (!config->IsInitialized()) {
        LogManager::LogWarning("【加载过滤规则】ConfigManager尚未初始化完成，尝试初始化", LogTag::Network);
        config->InitializeConfig();
        // The outcome of the attempt is read from the manager's own flag straight after the call,
        // so an initialisation that is still under way counts as failed here.
        if (!config->IsInitialized()) {
            LoadError("【加载过滤规则】ConfigManager初始化失败，添加默认规则并返回");
            return nullptr;
        }
    }
    return config;
}

/// The configuration as one JSON document; none when it cannot be read.
std::optional<Engine::Json> ConfigDocument(const DynamicConfig& current) {
    std::string text;
    try {
        text = current.ToJson();
    } catch (const std::exception& error) {
        LoadError(std::string("【加载过滤规则】获取配置JSON时出错: ") + error.what() + "，添加默认规则并返回");
        return std::nullopt;
    }
    if (text.empty()) {
        LoadError("【加载过滤规则】配置的JSON表示为空，添加默认规则并返回");
        return std::nullopt;
    }
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(text);
    if (!parsed.Ok()) {
        LoadError("【加载过滤规则】解析JSON时出错: " + parsed.error + "，添加默认规则并返回");
        return std::nullopt;
    }
    // The text "null" is valid JSON and passes the check above, so it has to be caught separately.
    if (parsed.value.is_null()) {
        LoadError("【加载过滤规则】JSON解析失败，添加默认规则并返回");
        return std::nullopt;
    }
    // The move is written out because a member of a local object is not moved implicitly on
    // return; without it the whole document would be copied.
    return std::move(parsed.value);
}

}  // namespace

// Exceptions derived from std::exception end in the log here, including one thrown by a listener
// of the event, so callers do not see them.
void DanmakuFilterManager::LoadRulesFromConfig() {
    try {
        ConfigManager* config = InitializedConfig();
        if (!config) {
            FinishWithDefaultRule();
            return;
        }
        // The readers only append. Without this, each new configuration would add its rules to
        // those of the last one.
        filterRules.clear();
        // Patterns of rules that are gone would otherwise stay compiled for the rest of the run.
        compiledPatterns.clear();
        const DynamicConfig& current = config->GetConfig();
        const std::optional<Engine::Json> root = ConfigDocument(current);
        if (!root) {
            FinishWithDefaultRule();
            return;
        }
        if (!LoadRulesFromDocument(*root, current))
            return;

        isInitialized = true;
        // Reached with an empty list when the array had no entries or each of them was skipped.
        if (filterRules.empty())
            AddDefaultRule();
        OnRulesLoaded.Raise(filterRules);
    } catch (const std::exception& error) {
        LoadError(std::string("【加载过滤规则】加载规则失败: ") + error.what() + "\n" + Engine::CurrentStackTrace());
    }
}

// Accepts two shapes: an object with the rules under RulesKey, or a document that is itself the
// array of rules. The result tells whether a list was found, not whether a rule could be read from
// it.
bool DanmakuFilterManager::LoadRulesFromDocument(const Engine::Json& root, const DynamicConfig& current) {
    if (root.is_object() && root.contains(RulesKey)) {
        const Engine::Json& rules = root[std::string(RulesKey)];
        if (!rules.is_array()) {
            LoadError("【加载过滤规则】规则不是数组格式");
            return false;
        }
        // The JSON form only proves that the key holds an array. The rules themselves are
        // preferably read from the stored values, and the JSON serves when the stored value is
        // absent or of another type.
        const ConfigValue* stored = current.Find(RulesKey);
        if (stored && stored->As<ConfigList>()) {
            LoadRulesFromStoredList(*stored->As<ConfigList>());
        } else {
            LogManager::LogWarning("【加载过滤规则】原始规则不是List<object>，尝试从JSON解析", LogTag::Network);
            LoadRulesFromJson(rules);
        }
        return true;
    }
    if (root.is_array()) {
        LoadRulesFromJson(root);
        return true;
    }
    LoadError("【加载过滤规则】配置格式不正确，无法加载规则");
    return false;
}

// One bad record costs only itself. Only FilterRuleError is caught here; another exception ends
// the whole load in LoadRulesFromConfig, with the rules read so far still in the list.
void DanmakuFilterManager::LoadRulesFromStoredList(const ConfigList& elements) {
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const ConfigValueMap* record = elements[index].As<ConfigValueMap>();
        if (!record) {
            LogManager::LogWarning(
                fmt::format("【加载过滤规则】原始规则 {} 不是Dictionary<string, object>，跳过", index),
                LogTag::Network);
            continue;
        }
        try {
            filterRules.push_back(ReadFilterRule(*record));
        } catch (const FilterRuleError& error) {
            LoadError(fmt::format("【加载过滤规则】从字典解析规则 {} 时出错: {}", index, error.what()));
        }
    }
}

// An entry may be an object or a string that holds an object as JSON. In [null,
// "{\"name\":\"a\"}", 5] entries 0 and 2 are skipped with a warning, and entry 1 is unpacked and
// goes on to ReadFilterRule.
void DanmakuFilterManager::LoadRulesFromJson(const Engine::Json& elements) {
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const Engine::Json& element = elements[index];
        if (element.is_null()) {
            LogManager::LogWarning(fmt::format("【加载过滤规则】规则 {} 为null，跳过", index), LogTag::Network);
            continue;
        }
        Engine::Json object;
        if (element.is_string()) {
            Engine::JsonResult<Engine::Json> inner = Engine::ParseJson(element.get<std::string>());
            if (!inner.Ok()) {
                LoadError(fmt::format("【加载过滤规则】解析规则 {} 字符串时出错: {}", index, inner.error));
                continue;
            }
            // A string such as "12" parses without error but gives a number, so success of the
            // parse alone is not enough.
            if (!inner.value.is_object()) {
                LogManager::LogWarning(fmt::format("【加载过滤规则】规则 {} 字符串解析失败，跳过", index),
                                       LogTag::Network);
                continue;
            }
            object = std::move(inner.value);
        } else if (element.is_object()) {
            object = element;
        } else {
            LogManager::LogWarning(fmt::format("【加载过滤规则】规则 {} 不是对象格式，跳过", index), LogTag::Network);
            continue;
        }
        try {
            // The rule is read in full before it is appended, so a failure leaves no half-filled
            // rule behind. The log line then shows the object after unpacking, not the original
            // string.
            filterRules.push_back(ReadFilterRule(object));
        } catch (const std::exception& error) {
            LoadError(fmt::format("【加载过滤规则】解析规则 {} 时出错: {}\n规则内容: {}", index, error.what(),
                                  Engine::WriteJson(object)));
        }
    }
}

}  // namespace Reelplot
