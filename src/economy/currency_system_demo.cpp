/*
 * Forwards each test action to the currency manager and logs a warning when that manager reports a
 * shortfall. Start subscribes to the shortfall event and OnDestroy undoes it, with `subscribed`
 * linking the two. The actions fetch the manager anew on every call and do nothing when it is
 * null.
 */
#include "economy/currency_system_demo.h"

#include "economy/currency_manager.h"
#include "engine/base/log.h"
#include "foundation/single_instance.h"

namespace Reelplot {

void CurrencySystemDemo::Start() {
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->OnCurrencyInsufficient.Add(this, &CurrencySystemDemo::OnCurrencyInsufficient);
        subscribed = true;
    }
}

void CurrencySystemDemo::OnDestroy() {
    if (!subscribed)
        return;
    // Only a manager that is still registered can hold the handler, so none is asked for through
    // Instance during teardown.
    if (CurrencyManager* currency = SingleInstance<CurrencyManager>::Registered())
        currency->OnCurrencyInsufficient.Remove(this, &CurrencySystemDemo::OnCurrencyInsufficient);
    // Cleared even when no manager was left to remove the handler from.
    subscribed = false;
}

void CurrencySystemDemo::OnCurrencyInsufficient(std::string /*type*/, int current, int required) {
    LogWarning("【货币系统演示】金币不足！当前：{}，需要：{}", current, required);
}

void CurrencySystemDemo::AddSmallAmount() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->AddCurrency(smallAmount);
}

void CurrencySystemDemo::AddLargeAmount() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->AddCurrency(largeAmount);
}

void CurrencySystemDemo::SubtractAmount() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->SubtractCurrency(subtractAmount);
}

void CurrencySystemDemo::ResetCurrency() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->SetCurrency(0);
}

void CurrencySystemDemo::BuyItem() {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->SubtractCurrency(itemPrice);
}

}  // namespace Reelplot
