/*
 * Forwards balances to `StorageManager` under one key per currency; amounts are written as given,
 * and a missing key reads as 0.
 */
#include "economy/currency_storage.h"

#include "foundation/storage_manager.h"

namespace Reelplot {

int PlayerPrefsCurrencyStorage::GetCurrency(const std::string& currencyType) {
    return StorageManager::GetInt(KeyOf(currencyType), 0);
}

void PlayerPrefsCurrencyStorage::SetCurrency(int amount, const std::string& currencyType) {
    StorageManager::SetInt(KeyOf(currencyType), amount);
}

void PlayerPrefsCurrencyStorage::Save() {
    StorageManager::Save();
}

}  // namespace Reelplot
