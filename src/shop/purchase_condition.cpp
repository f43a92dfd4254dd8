/*
 * Decides whether a purchase condition holds and words it for the player. Values from the variable
 * manager pass through ConditionWholeNumber, so comparisons are between whole numbers. An empty
 * result means the value could not be read, which is kept apart from a real 0.
 */
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "progress/chapter_manager.h"
#include "shop/shop_data.h"
#include "story/chapter_data.h"
#include "story/variable_manager.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

std::optional<std::int32_t> VariableAsWholeNumber(const std::string& name) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return std::nullopt;
    return ConditionWholeNumber(variables->GetVariable(name));
}

}  // namespace

// A float of 2.6 becomes 3 and so satisfies "variable_greater_equal" with 3. A missing value is 0,
// but a text that is not a whole number gives no result.
std::optional<std::int32_t> ConditionWholeNumber(const VariableValue& value) {
    if (value.IsNothing())
        return 0;
    if (value.IsInt())
        return value.AsInt();
    if (value.IsFloat())
        return Engine::RoundToInt(value.AsFloat());
    if (value.IsBool())
        return value.AsBool() ? 1 : 0;
    return ParseInt(value.Text());
}

bool PurchaseConditionData::IsSatisfied() const {
    // A value that cannot be compared fails its condition: an item must not be sold on a reading that failed.
    if (type == "chapter_completed") {
        ChapterManager* chapters = ChapterManager::Instance();
        return chapters && chapters->IsChapterCompleted(key);
    }
    if (type == "coin") {
        // Gold is the variable "coin"; the condition's key is not used for this type.
        const std::optional<std::int32_t> gold = VariableAsWholeNumber("coin");
        return gold && *gold >= intValue;
    }
    const bool comparison = type == "variable_equal" || type == "variable_not_equal" || type == "variable_greater" ||
                            type == "variable_greater_equal" || type == "variable_less" ||
                            type == "variable_less_equal";
    // This comes before the variable is read, so an unknown type holds even when there is no
    // variable manager.
    if (!comparison)
        return true;
    const std::optional<std::int32_t> value = VariableAsWholeNumber(key);
    // Also fails "variable_not_equal": an unreadable value does not count as different.
    if (!value)
        return false;
    if (type == "variable_equal")
        return *value == intValue;
    if (type == "variable_not_equal")
        return *value != intValue;
    if (type == "variable_greater")
        return *value > intValue;
    if (type == "variable_greater_equal")
        return *value >= intValue;
    if (type == "variable_less")
        return *value < intValue;
    // Only "variable_less_equal" is left here; a type added to the list above needs its own branch
    // before this line.
    return *value <= intValue;
}

std::string PurchaseConditionData::GetDescription() const {
    if (type == "variable_equal")
        return fmt::format("{0}需要等于{1}", key, intValue);
    if (type == "variable_not_equal")
        return fmt::format("{0}需要不等于{1}", key, intValue);
    if (type == "variable_greater")
        return fmt::format("{0}需要大于{1}", key, intValue);
    if (type == "variable_greater_equal")
        return fmt::format("{0}需要大于等于{1}", key, intValue);
    if (type == "variable_less")
        return fmt::format("{0}需要小于{1}", key, intValue);
    if (type == "variable_less_equal")
        return fmt::format("{0}需要小于等于{1}", key, intValue);
    if (type == "chapter_completed") {
        ChapterManager* chapters = ChapterManager::Instance();
        const ChapterData* chapter = chapters ? chapters->GetChapter(key) : nullptr;
        // The key stands in for the name when the manager or the chapter is not found.
        return "需要完成章节：" + (chapter ? chapter->chapterName : key);
    }
    if (type == "coin")
        return fmt::format("需要金币≥{0}", intValue);
    return "未知条件";
}

}  // namespace Reelplot
