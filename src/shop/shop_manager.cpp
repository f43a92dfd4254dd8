#include "shop/shop_manager.h"

#include "engine/scene/game_object.h"
#include "engine/text/number_parse.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <optional>

namespace Reelplot {
namespace {

/// The shop layer's value as a number: a float as it is, an integer converted, anything else read from its text.
float ShopValueAsFloat(const VariableValue& value) {
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsNothing())
        return 0;
    const std::optional<float> parsed = ParseFloat(value.Text());
    return parsed ? *parsed : 0;
}

float Combine(VariableEffectOperation operation, float current, float operand) {
    switch (operation) {
    case VariableEffectOperation::Set: return operand;
    case VariableEffectOperation::Add: return current + operand;
    case VariableEffectOperation::Subtract: return std::max(current - operand, 0.0f);
    case VariableEffectOperation::Multiply: return current * operand;
    case VariableEffectOperation::Divide: return operand == 0 ? current : current / operand;
    }
    return 0;
}

}  // namespace

ShopManager* ShopManager::Instance() {
    return SingleInstance<ShopManager>::FindOrCreate("ShopManager");
}

void ShopManager::Awake() {
    if (!SingleInstance<ShopManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void ShopManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<ShopManager>::Unregister(*this);
}

void ShopManager::ApplyShopEffect(const VariableEffect& effect) {
    if (effect.variableName.empty()) {
        LogManager::LogError("[ShopManager] 商店效果为空或变量名为空");
        return;
    }
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    const float current = ShopValueAsFloat(variables->GetShopVariable(effect.variableName));
    const std::optional<float> operand = ParseFloat(effect.value);
    if (!operand) {
        LogManager::LogError("[ShopManager] 无法解析效果值: " + effect.value);
        return;
    }
    variables->SetShopVariable(effect.variableName, Combine(effect.operation, current, *operand));
}

}  // namespace Reelplot
