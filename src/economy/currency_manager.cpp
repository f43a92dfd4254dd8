/*
 * Keeps balances per currency type on top of a replaceable storage and reports changes. A
 * successful change reads the old balance, writes and saves the new one, raises the general event,
 * then the specific one, and calls back last. Purchases and the gold shortcuts go through the same
 * add and subtract methods, so they raise the same events.
 */
#include "economy/currency_manager.h"

#include "economy/currency_storage.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <limits>

namespace Reelplot {
namespace {

/// The sum, stopping at the largest balance rather than wrapping into a negative one.
int SaturatingAdd(int balance, int amount) {
    // Added in 64 bits, where two ints cannot overflow: 2147483600 plus 100 is cut to 2147483647.
    // Only the upper end needs a test because AddCurrency passes positive amounts.
    const long long sum = static_cast<long long>(balance) + amount;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

}  // namespace

CurrencyManager* CurrencyManager::Instance() {
    return SingleInstance<CurrencyManager>::FindOrCreate("CurrencyManager");
}

void CurrencyManager::Awake() {
    if (!SingleInstance<CurrencyManager>::Register(*this)) {
        // Tells OnDestroy that this object was not the registered one, so its removal leaves the
        // real instance registered.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    currencyStorage = std::make_shared<PlayerPrefsCurrencyStorage>();
    GetCurrency();  // Brings up the storage front now, not at the first change.
}

void CurrencyManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<CurrencyManager>::Unregister(*this);
}

void CurrencyManager::SetCurrencyStorage(std::shared_ptr<ICurrencyStorage> storage) {
    // A null storage is ignored and the current one stays. Balances are not carried over to the
    // new storage.
    if (storage)
        currencyStorage = std::move(storage);
}

int CurrencyManager::GetCurrency(const std::string& currencyType) {
    // Covers calls that arrive before Awake. The methods that write call GetCurrency first, which
    // is why they can use the storage without a check.
    if (!currencyStorage)
        currencyStorage = std::make_shared<PlayerPrefsCurrencyStorage>();
    return currencyStorage->GetCurrency(currencyType);
}

void CurrencyManager::SetCurrency(int amount, const std::string& currencyType) {
    const int old = GetCurrency(currencyType);
    currencyStorage->SetCurrency(amount, currencyType);
    currencyStorage->Save();
    // Raised even when the amount equals the old balance, with a difference of 0.
    OnCurrencyChanged.Raise(currencyType, old, amount, static_cast<int>(static_cast<long long>(amount) - old));
}

int CurrencyManager::AddCurrency(int amount, const std::string& currencyType, Result callback) {
    if (amount <= 0) {
        LogManager::LogWarning(fmt::format("【货币系统】增加的{}数量必须大于0，当前值：{}", currencyType, amount));
        const int balance = GetCurrency(currencyType);
        if (callback)
            callback(false, balance);
        return balance;
    }
    const int old = GetCurrency(currencyType);
    const int now = SaturatingAdd(old, amount);
    // Written and saved before the events, so a listener that asks for the balance gets the new
    // one.
    currencyStorage->SetCurrency(now, currencyType);
    currencyStorage->Save();
    // What was actually added: less than asked only at the limit.
    const int added = now - old;
    OnCurrencyChanged.Raise(currencyType, old, now, added);
    OnCurrencyAdded.Raise(currencyType, old, now, added);
    if (callback)
        callback(true, now);
    return now;
}

bool CurrencyManager::SubtractCurrency(int amount, const std::string& currencyType, Result callback) {
    if (amount <= 0) {
        LogManager::LogWarning(fmt::format("【货币系统】扣除的{}数量必须大于0，当前值：{}", currencyType, amount));
        if (callback)
            callback(false, GetCurrency(currencyType));
        return false;
    }
    const int old = GetCurrency(currencyType);
    if (old < amount) {
        LogManager::LogWarning(fmt::format("【货币系统】{}不足：当前{}，需要{}", currencyType, old, amount));
        // A refused withdrawal raises only this event; the storage is not written and the callback
        // gets the unchanged balance.
        OnCurrencyInsufficient.Raise(currencyType, old, amount);
        if (callback)
            callback(false, old);
        return false;
    }
    const int now = old - amount;
    currencyStorage->SetCurrency(now, currencyType);
    currencyStorage->Save();
    // The general event carries a signed difference and the specific one a positive amount: taking
    // 30 from 100 reports -30 here and 30 below.
    OnCurrencyChanged.Raise(currencyType, old, now, -amount);
    OnCurrencySubtracted.Raise(currencyType, old, now, amount);
    if (callback)
        callback(true, now);
    return true;
}

bool CurrencyManager::HasEnoughCurrency(int amount, const std::string& currencyType) {
    // Zero and negative amounts are not refused here, unlike in SubtractCurrency.
    return GetCurrency(currencyType) >= amount;
}

bool CurrencyManager::Purchase(int amount, const std::string& itemId, const std::string& currencyType,
                               PurchaseResult callback) {
    if (amount <= 0) {
        LogManager::LogWarning(fmt::format("【货币系统】购买金额必须大于0：{}", amount));
        if (callback)
            callback(false, GetCurrency(currencyType), itemId);
        return false;
    }
    // The amount is known to be positive by now, so a failure can only mean a short balance, as
    // the message says. The item id is just passed on to the log and the callback.
    return SubtractCurrency(amount, currencyType, [itemId, currencyType, callback](bool success, int remaining) {
        if (!success)
            LogManager::LogWarning("【货币系统】购买物品 " + itemId + " 失败，" + currencyType + "不足");
        if (callback)
            callback(success, remaining, itemId);
    });
}

void CurrencyManager::AddGold(int amount, Done done) {
    AddCurrency(amount, "gold", std::move(done));
}

void CurrencyManager::SubtractGold(int amount, Done done) {
    SubtractCurrency(amount, "gold", std::move(done));
}

}  // namespace Reelplot
