/*
 * Holds the shop items' rules for counts and visibility, and corrects effect operations read from
 * the shop document. Counts come either from the item's own state or from a story variable, and
 * both are floored at 0. ApplyFromShopJson goes through the raw JSON beside the categories already
 * read from it and changes only the operations of their effects.
 */
#include "shop/shop_data.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/single_instance.h"
#include "shop/shop_manager.h"
#include "story/general_json_reader.h"
#include "story/variable_manager.h"

#include <set>

namespace Reelplot {
namespace {

/// The items already warned about a missing stack variable: once per item for the whole run.
struct MissingStackVariableWarningKeys {
    std::set<std::string> keys;
};

}  // namespace

std::optional<std::string> ShopItem::GetPrimaryStackVariableName() const {
    if (!isRealInventoryItem)
        return std::nullopt;
    if (!Trim(stackVariableName).empty())
        return stackVariableName;
    // The id identifies the item in the warning set, then the name; items with neither share one
    // key and so one warning.
    const std::string key = !id.empty() ? id : !name.empty() ? name : "<unknown>";
    // insert reports true only for a key not yet present, which limits the warning to the first
    // call.
    if (RunState<MissingStackVariableWarningKeys>().keys.insert(key).second)
        WriteLog(LogKind::Warning,
                 "[ShopItem] 商品 '" + name + "' 已标记为真库存展示，但未配置 stackVariableName，展示将回退为 count。");
    return std::nullopt;
}

int ShopItem::GetDisplayStackCount() const {
    // This lookup may write the missing-variable warning. Without a variable name or a variable
    // manager, the item's own count is shown.
    const std::optional<std::string> stack = GetPrimaryStackVariableName();
    if (stack)
        if (VariableManager* variables = VariableManager::Instance())
            return ParseNonNegativeCount(variables->GetVariable(*stack));
    return GetShopLogicCount();
}

// Text is tried as a whole number first, then as a decimal: "12" gives 12, "3.7" gives 4, "-2"
// gives 0 through the floor at the end, and unreadable text leaves 0.
int ShopItem::ParseNonNegativeCount(const VariableValue& value) {
    int count = 0;
    if (value.IsNothing())
        count = 0;
    else if (value.IsInt())
        count = value.AsInt();
    else if (value.IsFloat())
        count = Engine::RoundToInt(value.AsFloat());
    else if (const std::optional<std::int32_t> whole = ParseInt(value.Text()))
        count = *whole;
    else if (const std::optional<float> number = ParseFloat(value.Text()))
        count = Engine::RoundToInt(*number);
    return count < 0 ? 0 : count;
}

bool ShopItem::ShouldShowInShop() const {
    // With a limit of 3, the item disappears once its count is 3. It goes by the logic count, not
    // by the displayed stack variable.
    if (isRepeatablePurchase && maxPurchaseCount > 0 && GetShopLogicCount() >= maxPurchaseCount)
        return false;
    if (hideWhenConditionNotMet && !purchaseConditions.empty())
        if (ShopManager* shop = SingleInstance<ShopManager>::Find()) {
            // CanPurchase requires somewhere to put its reason, but only its verdict matters here.
            // With no shop manager the item stays listed.
            std::string reason;
            if (!shop->CanPurchase(this, reason))
                return false;
        }
    return true;
}

bool ShopItem::AppliesEffectsOnUse() const {
    return EqualsIgnoreCase(effectTrigger, "use");
}

VariableEffectOperation ShopDataEffectOperationWire::FromEditorWire(int code) {
    switch (code) {
    case 0: return VariableEffectOperation::Add;
    case 1: return VariableEffectOperation::Subtract;
    case 2: return VariableEffectOperation::Multiply;
    case 3: return VariableEffectOperation::Divide;
    default: return VariableEffectOperation::Set;
    }
}

void ShopDataEffectOperationWire::ApplyFromShopJson(const std::string& json, std::vector<ShopCategory>& categories) {
    if (json.empty() || categories.empty())
        return;
    GeneralJson root;
    // ParseGeneralJson returns an error text, so an empty one means success. Each early return
    // leaves the operations as they were read.
    if (!ParseGeneralJson(json, root).empty() || !root.is_object())
        return;
    const auto format = root.find("effectOperationFormat");
    if (format != root.end() && format->is_string() && EqualsIgnoreCase(format->get<std::string>(), "engine"))
        return;
    const auto jsonCategories = root.find("categories");
    if (jsonCategories == root.end() || !jsonCategories->is_array())
        return;
    // Records are paired by position, so this must run before categories, items or effects are
    // reordered or filtered. Each loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < jsonCategories->size() && i < categories.size(); ++i) {
        const GeneralJson& jsonCategory = (*jsonCategories)[i];
        if (!jsonCategory.is_object() || !jsonCategory.contains("items") || !jsonCategory["items"].is_array())
            continue;
        const GeneralJson& jsonItems = jsonCategory["items"];
        std::vector<ShopItem>& items = categories[i].items;
        for (std::size_t j = 0; j < jsonItems.size() && j < items.size(); ++j) {
            const GeneralJson& jsonItem = jsonItems[j];
            if (!jsonItem.is_object() || !jsonItem.contains("effects") || !jsonItem["effects"].is_array())
                continue;
            const GeneralJson& jsonEffects = jsonItem["effects"];
            std::vector<VariableEffect>& effects = items[j].effects;
            for (std::size_t k = 0; k < jsonEffects.size() && k < effects.size(); ++k) {
                const GeneralJson& jsonEffect = jsonEffects[k];
                if (!jsonEffect.is_object() || !jsonEffect.contains("operation"))
                    continue;
                const GeneralJson& operation = jsonEffect["operation"];
                // The number 3 and the text "3" both become Divide. Text that is not a whole
                // number, or another JSON type, leaves the operation untouched.
                if (operation.is_number_integer())
                    effects[k].operation = FromEditorWire(operation.get<int>());
                else if (operation.is_string())
                    if (const std::optional<std::int32_t> code = ParseInt(operation.get<std::string>()))
                        effects[k].operation = FromEditorWire(*code);
            }
        }
    }
}

// Unlike ParseNonNegativeCount, this keeps fractions and signs: "-2.5" stays -2.5.
float ShopLayerNumber(const VariableValue& value) {
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsNothing())
        return 0;
    return ParseFloat(value.Text()).value_or(0.0f);
}

}  // namespace Reelplot
