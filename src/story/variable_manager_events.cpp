/*
 * Announces a variable change, first to the debug log and then to the listeners of
 * OnVariableChanged. An operation or shop flag that does not apply is passed as nullopt and logged
 * as "-".
 */
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {
namespace {

std::string_view OperationName(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set: return "Set";
    case VariableEffectOperation::Add: return "Add";
    case VariableEffectOperation::Subtract: return "Subtract";
    case VariableEffectOperation::Multiply: return "Multiply";
    case VariableEffectOperation::Divide: return "Divide";
    }
    // Reached by a value outside the enum, so the log line still gets a text.
    return "?";
}

}  // namespace

void VariableManager::NotifyVariableChanged(const std::string& name, const VariableValue& oldValue,
                                            const VariableValue& newValue,
                                            std::optional<VariableEffectOperation> operation,
                                            std::optional<bool> shopChanged) {
    // The message is built inside the callable, which captures by reference and so must run before
    // this method returns. Its FindVariableData call can trigger a reload of the definitions, so
    // logging is not free of side effects.
    LogManager::Log(
        [&] {
            const Definition definition = FindVariableData(name);
            const std::string maximum = definition ? FormatFloat(GetResolvedMaxValue(definition.get())) : "-";
            return "【变量调试】变量变化 变量名=" + name + " 旧值=" + oldValue.TextOrNull() +
                   " 新值=" + newValue.TextOrNull() + " 最大值(解析后)=" + maximum +
                   " 操作=" + std::string(operation ? OperationName(*operation) : "-") +
                   " 商店=" + (shopChanged ? FormatBool(*shopChanged) : "-");
        },
        LogTag::Debug);
    if (OnVariableChanged.HasListeners())
        OnVariableChanged.Raise(name, oldValue, newValue, operation, shopChanged);
}

}  // namespace Reelplot
