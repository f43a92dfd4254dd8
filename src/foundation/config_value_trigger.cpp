#include "foundation/config_value_trigger.h"

#include "engine/base/log.h"
#include "foundation/config_manager.h"

namespace Reelplot {

void ConfigValueTrigger::Start() {
    if (configPropertyPath.empty()) {
        WriteLog(LogKind::Error, "未设置配置属性路径！");
        return;
    }
    if (checkOnStart)
        CheckCondition();
    if (listenForChanges)
        if (ConfigManager* manager = ConfigManager::Instance())
            subscription = manager->OnConfigLoaded.Add(this, [this](const DynamicConfig&) { CheckCondition(); });
}

void ConfigValueTrigger::OnDestroy() {
    if (subscription == 0)
        return;
    if (ConfigManager* manager = ConfigManager::Instance())
        manager->OnConfigLoaded.Remove(subscription);
}

void ConfigValueTrigger::CheckCondition() {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager) {
        WriteLog(LogKind::Warning, "ConfigManager实例不存在");
        return;
    }
    const DynamicConfig& config = manager->GetConfig();
    const TypedConfigValue value = ReadTypedValue(config, configPropertyPath, static_cast<int>(valueType));
    if (std::holds_alternative<std::monostate>(value) && !config.HasKey(configPropertyPath)) {
        WriteLog(LogKind::Warning, "无法找到配置路径: " + configPropertyPath);
        return;
    }
    const bool result = CompareValues(value);
    if (!hasCheckedOnce) {
        if (result)
            onConditionMet.Raise();
    } else if (result != lastConditionState) {
        if (result)
            onConditionMet.Raise();
        else
            onConditionLost.Raise();
    }
    lastConditionState = result;
    hasCheckedOnce = true;
}

std::string_view ConfigValueTrigger::GetOperationSymbol(ComparisonOperation operation) {
    switch (operation) {
    case ComparisonOperation::Equals: return "==";
    case ComparisonOperation::NotEquals: return "!=";
    case ComparisonOperation::GreaterThan: return ">";
    case ComparisonOperation::LessThan: return "<";
    case ComparisonOperation::GreaterOrEqual: return ">=";
    case ComparisonOperation::LessOrEqual: return "<=";
    }
    return "?";
}

bool ConfigValueTrigger::CompareValues(const TypedConfigValue& value) const {
    std::string error;
    switch (valueType) {
    case ValueType::String: {
        const std::string* text = std::get_if<std::string>(&value);
        return CompareStrings(text ? *text : std::string());
    }
    case ValueType::Integer:
        if (const std::optional<int> wanted = ParseIntStrict(comparisonValue, error)) {
            const int* integer = std::get_if<int>(&value);
            return CompareNumbers(integer ? *integer : 0, *wanted, false);
        }
        break;
    case ValueType::Float:
        if (const std::optional<float> wanted = ParseFloatStrict(comparisonValue, error)) {
            const float* number = std::get_if<float>(&value);
            return CompareNumbers(number ? *number : 0.0f, *wanted, true);
        }
        break;
    case ValueType::Boolean:
        if (const std::optional<bool> wanted = ParseBoolStrict(comparisonValue, error)) {
            const bool* flag = std::get_if<bool>(&value);
            return CompareBools(flag && *flag, *wanted);
        }
        break;
    default: return false;
    }
    WriteLog(LogKind::Error, "比较值时出错: " + error);
    return false;
}

bool ConfigValueTrigger::CompareStrings(const std::string& value) const {
    switch (comparisonOperation) {
    case ComparisonOperation::Equals: return value == comparisonValue;
    case ComparisonOperation::NotEquals: return value != comparisonValue;
    default: WriteLog(LogKind::Warning, "字符串只支持相等和不相等操作"); return false;
    }
}

template <class Number>
bool ConfigValueTrigger::CompareNumbers(Number value, Number wanted, bool approximately) const {
    const bool equal =
        approximately ? Approximately(static_cast<float>(value), static_cast<float>(wanted)) : value == wanted;
    switch (comparisonOperation) {
    case ComparisonOperation::Equals: return equal;
    case ComparisonOperation::NotEquals: return !equal;
    case ComparisonOperation::GreaterThan: return value > wanted;
    case ComparisonOperation::LessThan: return value < wanted;
    case ComparisonOperation::GreaterOrEqual: return value >= wanted;
    case ComparisonOperation::LessOrEqual: return value <= wanted;
    }
    return false;
}

bool ConfigValueTrigger::CompareBools(bool value, bool wanted) const {
    switch (comparisonOperation) {
    case ComparisonOperation::Equals: return value == wanted;
    case ComparisonOperation::NotEquals: return value != wanted;
    default: WriteLog(LogKind::Warning, "布尔值只支持相等和不相等操作"); return false;
    }
}

}  // namespace Reelplot
