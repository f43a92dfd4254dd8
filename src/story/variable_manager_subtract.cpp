/*
 * Takes an amount off a variable, first from its in-game part down to its minimum, then from its
 * shop part. SmartSubtractValues works out the split, two helpers each write one part and notify
 * handlers, and the result is read back through GetVariable. The helpers do not go through
 * SetVariable, so the change is announced as Subtract and not as Set.
 */
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reelplot {
namespace {

std::string_view PersistenceTypeName(VariablePersistenceType type) {
    switch (type) {
    case VariablePersistenceType::ChapterConstant: return "ChapterConstant";
    case VariablePersistenceType::Accumulative: return "Accumulative";
    case VariablePersistenceType::Shop: return "Shop";
    case VariablePersistenceType::Null: return "NULL";
    }
    return "?";
}

}  // namespace

// For an Accumulative variable with a minimum of 0, 5 in game and 3 from the shop, subtracting 7
// takes 5 from the game part and leaves 2 for the shop part, which drops to 1. An amount of zero
// or less deducts nothing.
VariableValue VariableManager::SmartSubtractValues(const std::string& name, const VariableValue& operand,
                                                   const VariableData& definition) {
    const float amount = ConvertToFloat(operand);
    const VariableValue before = GetVariable(name);
    const float total = ConvertToFloat(before);
    LogManager::Info(LogTag::StoryPlayer,
                     "[流程追踪] Subtract 入口: 变量={} 扣除值(解析后)={} 当前总值={} persistenceType={}", name,
                     FormatFloat(amount), FormatFloat(total), PersistenceTypeName(definition.persistenceType));

    // The margin of 0.0001 absorbs float rounding, so using up exactly what is held is not
    // refused.
    if (definition.isInventoryItem && amount > total + 0.0001f)
        return before;  // An item cannot be used or sold beyond what the player holds.

    const bool isChapterVariable = definition.persistenceType == VariablePersistenceType::ChapterConstant;
    // GetVariable leaves the shop entry out of a ChapterConstant variable, so the total is already
    // its in-game part.
    const float game = isChapterVariable ? total : ConvertToFloat(GetGameVariable(name));
    const float bonus = ConvertToFloat(GetShopVariable(name));
    // Keeps a variable that is 0 in every part from going negative, even where no minimum is set.
    if (amount > 0 && ApproximatelyEqual(total, 0) && ApproximatelyEqual(game, 0) && ApproximatelyEqual(bonus, 0))
        return before;

    float remaining = amount;
    // A shop variable's value is its shop entry; an in-game part written for it would never be read.
    if (definition.persistenceType != VariablePersistenceType::Shop) {
        // Without a minimum the in-game part may go below zero and takes the whole amount, leaving
        // nothing for the shop part.
        const float floor =
            definition.minValue.empty() ? -std::numeric_limits<float>::infinity() : GetGameVariableMinValue(name);
        // A part already below its minimum gives nothing, and the full amount passes on to the
        // shop part.
        if (game >= floor) {
            const float fromGame = std::isinf(floor) ? amount : std::min(amount, game - floor);
            if (fromGame <= 0)
                LogManager::Info(LogTag::StoryPlayer,
                                 "[流程追踪] Subtract 扣额为0未写入: 变量={} subtractAmount={} deductFromGame={} "
                                 "gameVariableValue={}",
                                 name, FormatFloat(amount), FormatFloat(fromGame), FormatFloat(game));
            remaining = amount - fromGame;
            if (fromGame > 0)
                SubtractFromGamePart(name, definition, fromGame, game, before);
        }
    }
    if (bonus > 0 && remaining > 0)
        SubtractFromShopPart(name, definition, remaining, bonus, before);
    return GetVariable(name);
}

void VariableManager::SubtractFromGamePart(const std::string& name, const VariableData& definition, float amount,
                                           float game, const VariableValue& before) {
    const float newGame = game - amount;
    const VariableValue written = ConformToType(newGame, definition.type);
    if (definition.persistenceType == VariablePersistenceType::Accumulative) {
        accumulativeVariables.Set(name, written);
        SaveToStorageManager("Accumulative_" + name, written, definition.type);
        LogManager::Info(LogTag::StoryPlayer, "[流程追踪] Subtract 已扣局内(累加): 变量={} 扣额={} 旧值={} 新值={}",
                         name, FormatFloat(amount), FormatFloat(game), FormatFloat(newGame));
    } else if (const std::optional<std::string> chapterId = CurrentChapterId()) {
        PutChapterEntry(*chapterId, name, written);
        SaveToStorageManager(ChapterKey(*chapterId, name), written, definition.type);
        LogManager::Info(LogTag::StoryPlayer,
                         "[流程追踪] Subtract 已扣局内(章节): 变量={} 扣额={} 旧值={} 新值={} chapterId={}", name,
                         FormatFloat(amount), FormatFloat(game), FormatFloat(newGame), *chapterId);
    } else {
        LogManager::Info(LogTag::StoryPlayer,
                         "[流程追踪] Subtract 未扣(无当前章节): 变量={} 拟扣={} 当前局内值={} -> 未写入", name,
                         FormatFloat(amount), FormatFloat(game));
    }
    // When both parts are charged, both notifications carry the same old value: with 5 in game, 3
    // from the shop and 7 taken, handlers hear 8 to 3, then 8 to 1.
    NotifyVariableChanged(name, before, GetVariable(name), VariableEffectOperation::Subtract, std::nullopt);
}

void VariableManager::SubtractFromShopPart(const std::string& name, const VariableData& definition, float amount,
                                           float bonus, const VariableValue& before) {
    // What exceeds the bonus is dropped: 4 off a bonus of 3 leaves 0.
    const float newBonus = std::max(bonus - std::min(amount, bonus), 0.0f);
    StoreShopEntry(name, newBonus, &definition);
    NotifyVariableChanged(name, before, GetVariable(name), VariableEffectOperation::Subtract, true);
}

}  // namespace Reelplot
