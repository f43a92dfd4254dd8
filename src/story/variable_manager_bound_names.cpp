/*
 * Serves three variable names whose values belong to other objects, reached through Port lookups,
 * rather than to the variable manager. Reads ask the owner afresh on each call, and writes are
 * sent by name to one handler per variable. A handler turns the effect's text into an amount, then
 * fetches the owner, then applies the operation, so an unreadable amount is logged even when no
 * owner is present. A missing owner makes a write end quietly and a read give no value.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "story/expression_evaluator.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "story/variable_ports.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

namespace Reelplot {
namespace {

std::string OperationText(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set: return "Set";
    case VariableEffectOperation::Add: return "Add";
    case VariableEffectOperation::Subtract: return "Subtract";
    case VariableEffectOperation::Multiply: return "Multiply";
    case VariableEffectOperation::Divide: return "Divide";
    }
    // A value with no case above still gets a readable log entry, namely its number.
    return FormatInt(static_cast<std::int32_t>(operation));
}

// Signed overflow is undefined in C++, so the sum is done on unsigned values and wraps modulo
// 2^32: -2147483648 minus 1 gives 2147483647.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The low 32 bits of a product are the same for signed and unsigned operands, so -3 times 4 still
// gives -12, while 65536 times 65536 wraps to 0.
std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

// Letter case is ignored. A name added here also needs a branch in BoundVariableValue and
// ApplyBoundEffect; without them it would read as no value and its effects would change the VIP
// level.
bool VariableManager::IsBoundName(std::string_view name) {
    return EqualsIgnoreCase(name, "coin") || EqualsIgnoreCase(name, "BPEXP") || EqualsIgnoreCase(name, "viplevel");
}

// An empty result has two causes that the caller can't tell apart: the name isn't bound, or its
// owner isn't available.
std::optional<VariableValue> VariableManager::BoundVariableValue(std::string_view name) const {
    if (EqualsIgnoreCase(name, "coin")) {
        if (GoldOwner* gold = Port<GoldOwner>::Get())
            return gold->GetGold();
    } else if (EqualsIgnoreCase(name, "BPEXP")) {
        if (BattlePassOwner* battlePass = Port<BattlePassOwner>::Get())
            return battlePass->GetBattlePassExp();
    } else if (EqualsIgnoreCase(name, "viplevel")) {
        if (VipLevelOwner* vip = Port<VipLevelOwner>::Get())
            return vip->GetVipLevel();
    }
    return std::nullopt;
}

// The last branch takes any name that is neither coin nor BPEXP, so the caller must have
// established that the name is bound.
void VariableManager::ApplyBoundEffect(const VariableEffect& effect) {
    if (ToLower(effect.variableName) == "coin")
        ApplyCoinEffect(effect);
    else if (ToUpper(effect.variableName) == "BPEXP")
        ApplyBPEXPEffect(effect);
    else
        ApplyVIPLevelEffect(effect);
}

// A non-empty expression wins over value, and when it fails there is no second try with value.
// Expression "2*50" with value "7" yields 100.
std::optional<int> VariableManager::ParseCoinEffectAmount(const VariableEffect& effect) {
    if (!effect.expression.empty()) {
        try {
            return ToInt32(ExpressionEvaluator::EvaluateExpression(effect.expression));
        } catch (const std::exception& failure) {
            LogManager::LogWarning("[变量效果] coin 表达式解析失败: " + effect.expression + ", 错误=" + failure.what(),
                                   LogTag::StoryPlayer);
            return std::nullopt;
        }
    }
    if (effect.value.empty())
        return std::nullopt;
    // Plain numbers are settled here, so the evaluator below sees only texts such as "10+5".
    if (const std::optional<double> number = ParseNumber(Trim(effect.value)))
        return ToInt32(*number);
    try {
        return ToInt32(ExpressionEvaluator::EvaluateExpression(effect.value));
    } catch (const std::exception& failure) {
        LogManager::LogWarning("[变量效果] coin 效果值解析失败（非数字且非合法表达式）: value=" + effect.value +
                                   ", 错误=" + failure.what(),
                               LogTag::StoryPlayer);
        return std::nullopt;
    }
}

void VariableManager::ApplyCoinEffect(const VariableEffect& effect) {
    const std::optional<int> amount = ParseCoinEffectAmount(effect);
    // A failed evaluation leaves two log entries, the parser's warning and this error; an effect
    // with both texts empty leaves just this one.
    if (!amount) {
        LogManager::LogError("【COIN调试】无法解析coin效果值: value=" + effect.value +
                                 ", expression=" + effect.expression,
                             LogTag::General);
        return;
    }
    GoldOwner* gold = Port<GoldOwner>::Get();
    if (!gold)
        return;
    switch (effect.operation) {
    case VariableEffectOperation::Set: gold->SetGold(*amount); return;
    case VariableEffectOperation::Add:
        // The owner reports the outcome through the callback, so a failure shows up in the log and
        // not as a result of this method.
        gold->AddGold(*amount, [](bool succeeded, int) {
            if (!succeeded)
                LogManager::LogError("【COIN调试】增加金币失败", LogTag::General);
        });
        return;
    case VariableEffectOperation::Subtract:
        // When the owner says the gold doesn't suffice, nothing is taken, not even the part that
        // could be paid.
        if (gold->HasEnoughGold(*amount))
            gold->SubtractGold(*amount, [](bool succeeded, int) {
                if (!succeeded)
                    LogManager::LogError("【变量管理器】扣除金币失败", LogTag::General);
            });
        else
            LogManager::Warning(LogTag::General, "【变量管理器】金币不足，无法扣除 {} 金币，当前金币: {}", *amount,
                                gold->GetGold());
        return;
    case VariableEffectOperation::Multiply:
    case VariableEffectOperation::Divide: break;
    }
    LogManager::Warning(LogTag::General, "【变量管理器】coin变量不支持的操作: {}", OperationText(effect.operation));
}

void VariableManager::ApplyBPEXPEffect(const VariableEffect& effect) {
    // Only value is read here and it has to parse as an integer; unlike coin, an expression in the
    // effect has no influence.
    const std::optional<std::int32_t> amount = ParseInteger(effect.value);
    if (!amount) {
        LogManager::LogError("【BPEXP调试】无法解析BPEXP效果值: " + effect.value, LogTag::General);
        return;
    }
    BattlePassOwner* battlePass = Port<BattlePassOwner>::Get();
    if (!battlePass)
        return;
    const std::int32_t n = *amount;
    const std::int32_t experience = battlePass->GetBattlePassExp();
    switch (effect.operation) {
    case VariableEffectOperation::Set: battlePass->SetBattlePassExp(n); return;
    case VariableEffectOperation::Add: battlePass->AddBattlePassExp(n); return;
    case VariableEffectOperation::Subtract:
        // The floor keeps a subtraction from storing a negative number: 30 minus 50 is stored as
        // 0.
        battlePass->SetBattlePassExp(std::max(WrappingSubtract(experience, n), 0));
        return;
    case VariableEffectOperation::Multiply: battlePass->SetBattlePassExp(WrappingMultiply(experience, n)); return;
    case VariableEffectOperation::Divide:
        // Integer division by zero is undefined in C++, so the experience is left as it is.
        if (n == 0) {
            LogManager::LogWarning("【BPEXP调试】除数为0，保持当前值", LogTag::General);
            return;
        }
        // The minimum divided by -1 would be 2147483648, which doesn't fit and is undefined, so
        // the minimum is kept. Other quotients drop their fraction: 7 / 2 stores 3.
        battlePass->SetBattlePassExp(
            n == -1 && experience == std::numeric_limits<std::int32_t>::min() ? experience : experience / n);
        return;
    }
    LogManager::Warning(LogTag::General, "【BPEXP调试】BPEXP变量不支持的操作: {}", OperationText(effect.operation));
}

void VariableManager::ApplyVIPLevelEffect(const VariableEffect& effect) {
    const std::optional<std::int32_t> amount = ParseInteger(effect.value);
    if (!amount) {
        LogManager::LogError("【VIPLevel调试】无法解析VIPLevel效果值: " + effect.value, LogTag::General);
        return;
    }
    VipLevelOwner* vip = Port<VipLevelOwner>::Get();
    if (!vip)
        return;
    const std::int32_t level = vip->GetVipLevel();
    switch (effect.operation) {
    case VariableEffectOperation::Set: vip->SetVipLevel(*amount); return;
    case VariableEffectOperation::Add: vip->SetVipLevel(WrappingAdd(level, *amount)); return;
    // Level 2 minus 5 stores 0; Add has no such floor.
    case VariableEffectOperation::Subtract: vip->SetVipLevel(std::max(WrappingSubtract(level, *amount), 0)); return;
    case VariableEffectOperation::Multiply:
    case VariableEffectOperation::Divide:
        // The level stays unchanged. The separate warning after the switch is for values with no
        // case, so the log tells the two situations apart.
        LogManager::Warning(LogTag::General, "【VIPLevel调试】VIPLevel变量不支持的操作: {}",
                            OperationText(effect.operation));
        return;
    }
    LogManager::Warning(LogTag::General, "【VIPLevel调试】VIPLevel变量未知操作: {}", OperationText(effect.operation));
}

}  // namespace Reelplot
