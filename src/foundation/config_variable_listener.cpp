#include "foundation/config_variable_listener.h"

#include "engine/base/log.h"
#include "foundation/config_manager.h"

namespace Reelplot {

void ConfigVariableListener::Start() {
    if (configVariablePath.empty()) {
        WriteLog(LogKind::Error, "未设置配置变量路径！");
        return;
    }
    if (checkOnStart)
        CheckVariable();
    if (ConfigManager* manager = ConfigManager::Instance())
        subscription = manager->OnConfigLoaded.Add(this, [this](const DynamicConfig&) { CheckVariable(); });
}

void ConfigVariableListener::OnDestroy() {
    if (subscription == 0)
        return;
    if (ConfigManager* manager = ConfigManager::Instance())
        manager->OnConfigLoaded.Remove(subscription);
}

void ConfigVariableListener::CheckVariable() {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager) {
        WriteLog(LogKind::Warning, "ConfigManager实例不存在");
        return;
    }
    const TypedConfigValue value =
        ReadTypedValue(manager->GetConfig(), configVariablePath, static_cast<int>(variableType));
    if (std::holds_alternative<std::monostate>(value)) {
        WriteLog(LogKind::Warning, "无法找到配置变量: " + configVariablePath);
        return;
    }
    const bool equal = IsEqual(value);
    const bool firstTest = !hasCheckedOnce;
    if (firstTest || !IsValuesEqual(value, lastValue))
        onValueChanged.Raise();
    if (firstTest || equal != wasEqual) {
        if (equal) {
            onValueEqual.Raise();
            if (!firstTest)
                onValueBecameEqual.Raise();
        } else {
            onValueNotEqual.Raise();
            if (!firstTest)
                onValueBecameNotEqual.Raise();
        }
        wasEqual = equal;
        hasCheckedOnce = true;
    }
    lastValue = value;
}

bool ConfigVariableListener::IsEqual(const TypedConfigValue& value) const {
    std::string error;
    switch (variableType) {
    case VariableType::String: return std::get<std::string>(value) == equalToValue;
    case VariableType::Integer:
        if (const std::optional<int> wanted = ParseIntStrict(equalToValue, error))
            return std::get<int>(value) == *wanted;
        break;
    case VariableType::Float:
        if (const std::optional<float> wanted = ParseFloatStrict(equalToValue, error))
            return Approximately(std::get<float>(value), *wanted);
        break;
    case VariableType::Boolean:
        if (const std::optional<bool> wanted = ParseBoolStrict(equalToValue, error))
            return std::get<bool>(value) == *wanted;
        break;
    default: return false;
    }
    WriteLog(LogKind::Error, "比较值时出错: " + error);
    return false;
}

bool ConfigVariableListener::IsValuesEqual(const TypedConfigValue& left, const TypedConfigValue& right) const {
    const bool leftMissing = std::holds_alternative<std::monostate>(left);
    const bool rightMissing = std::holds_alternative<std::monostate>(right);
    if (leftMissing || rightMissing)
        return leftMissing && rightMissing;
    if (variableType == VariableType::Float && std::holds_alternative<float>(left) &&
        std::holds_alternative<float>(right))
        return Approximately(std::get<float>(left), std::get<float>(right));
    return left == right;
}

}  // namespace Reelplot
