/*
 * Connects the VIP manager to ads and to the places where rewards are paid. Successful ads reach
 * OnAdSuccess through the subscription, and ClaimDailyReward hands each reward text to
 * ApplyRewardText, which pays currency or adds to story variables.
 */
#include "ads/ad_manager.h"
#include "economy/currency_manager.h"
#include "economy/vip_manager.h"
#include "engine/text/number_parse.h"
#include "engine/text/regex.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/variable_effect.h"
#include "story/variable_manager.h"

namespace Reelplot::VIP {

void VIPManager::SubscribeToAds() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        LogManager::LogWarning("[VIP系统] AdManager实例不存在，无法订阅广告事件");
        return;
    }
    // Removing first keeps one subscription however often this runs; a second one would count each
    // ad twice.
    ads->onAdSuccess.Remove(this, &VIPManager::OnAdSuccess);
    ads->onAdSuccess.Add(this, &VIPManager::OnAdSuccess);
}

void VIPManager::UnsubscribeFromAds() {
    if (AdManager* ads = SingleInstance<AdManager>::Registered())
        ads->onAdSuccess.Remove(this, &VIPManager::OnAdSuccess);
}

void VIPManager::ApplyRewardText(const std::string& text) {
    if (text.empty())
        return;
    // A name, a separator and digits: "体力+5" gives "体力" and "5". The letter x also fits the name,
    // so in "星屑币x100" the match backs up until x can be the separator.
    static const Regex rewardPattern("([a-zA-Z0-9_\\u4e00-\\u9fa5]+)[+xX×](\\d+)");
    const RegexMatches found = rewardPattern.FindAll(text);
    if (found.matches.empty()) {
        LogManager::LogWarning("[VIP系统] 奖励文本 '" + text + "' 未匹配到有效格式");
        return;
    }
    // Decided once by the start of the text, so it holds for every match in it.
    const bool paysCurrency = text.starts_with(currencyPrefix);
    for (const RegexMatch& match : found.matches) {
        // Digits that do not parse as a 32-bit number skip this match only.
        const std::optional<std::int32_t> amount = ParseInt(match.groups[2].value);
        if (!amount)
            continue;
        if (paysCurrency) {
            if (CurrencyManager* currency = CurrencyManager::Instance())
                currency->AddCurrency(*amount, currencyType, [](bool, int) {});
            else
                LogManager::LogError("[VIP系统] CurrencyManager实例不存在");
            continue;
        }
        VariableManager* variables = VariableManager::Instance();
        if (!variables) {
            LogManager::LogError("[VIP系统] VariableManager实例不存在");
            continue;
        }
        VariableEffect effect;
        effect.variableName = match.groups[1].value;
        effect.operation = VariableEffectOperation::Add;
        effect.value = std::to_string(*amount);
        effect.persistenceType = VariablePersistenceType::Shop;
        variables->ApplyEffect(effect);
    }
}

}  // namespace Reelplot::VIP
