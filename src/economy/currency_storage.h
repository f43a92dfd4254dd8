#pragma once

#include <string>

namespace Reelplot {

/// Where the currency balances are kept.
class ICurrencyStorage {
public:
    virtual ~ICurrencyStorage() = default;
    /// The stored balance; 0 for a type never stored.
    virtual int GetCurrency(const std::string& currencyType = "gold") = 0;
    virtual void SetCurrency(int amount, const std::string& currencyType = "gold") = 0;
    /// Makes the stored values durable.
    virtual void Save() = 0;
};

/// Balances in the storage front, as "Currency_" + type. Keeps no copy: every read asks the store, so a value
/// written into the same key by another path is seen at once.
class PlayerPrefsCurrencyStorage : public ICurrencyStorage {
public:
    static std::string KeyOf(const std::string& currencyType) { return "Currency_" + currencyType; }

    int GetCurrency(const std::string& currencyType = "gold") override;
    void SetCurrency(int amount, const std::string& currencyType = "gold") override;
    void Save() override;
};

}  // namespace Reelplot
