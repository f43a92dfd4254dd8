#include "economy/sign_in_ad_tool.h"

#include "ui/common/toast_manager.h"

namespace Reelplot {

std::string SignInAdTool::GetOperationSign(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set: return "=";
    case VariableEffectOperation::Add: return "+";
    case VariableEffectOperation::Subtract: return "-";
    case VariableEffectOperation::Multiply: return "×";
    case VariableEffectOperation::Divide: return "÷";
    }
    return {};
}

std::string SignInAdTool::RewardSuccessText(const std::vector<VariableEffect>& effects) {
    if (effects.empty())
        return "奖励领取成功！";
    std::string text = "奖励领取成功！获得：";
    for (std::size_t index = 0; index < effects.size(); ++index) {
        const VariableEffect& effect = effects[index];
        if (index > 0)
            text += "，";
        text += effect.variableName + " " + GetOperationSign(effect.operation) + effect.value;
    }
    return text;
}

void SignInAdTool::ShowRewardSuccessToast(const std::vector<VariableEffect>& effects) {
    ToastManager::Show(RewardSuccessText(effects));
}

void SignInAdTool::ShowFailureToast(const std::string& reason) {
    ToastManager::Show("领取失败，失败原因：" + reason);
}

}  // namespace Reelplot
