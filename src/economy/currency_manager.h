#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/variable_ports.h"

#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

class ICurrencyStorage;

/// The player's balances of named currencies, and the one front through which the game reads and changes them.
/// "gold" is the main currency and every operation's default; the story variable "coin" is its balance.
///
/// One persistent instance, made on first use of `Instance` when the scene has none. It holds no balance in memory:
/// every read asks the store. Each change is stored and saved before any event; `OnCurrencyChanged` comes before
/// `OnCurrencyAdded` or `OnCurrencySubtracted`, and the caller's callback comes last.
class CurrencyManager : public Component, public GoldOwner {
public:
    using Result = std::function<void(bool success, int balance)>;
    using PurchaseResult = std::function<void(bool success, int remainingAmount, const std::string& itemId)>;

    /// (type, old balance, new balance, change: negative for a subtraction).
    Event<std::string, int, int, int> OnCurrencyChanged;
    /// (type, old balance, new balance, amount added).
    Event<std::string, int, int, int> OnCurrencyAdded;
    /// (type, old balance, new balance, amount taken: positive).
    Event<std::string, int, int, int> OnCurrencySubtracted;
    /// (type, current balance, required amount).
    Event<std::string, int, int> OnCurrencyInsufficient;

    /// The registered instance, else the first in the scene, else a new persistent "CurrencyManager". Null only
    /// while the game quits.
    static CurrencyManager* Instance();

    /// Replaces the store; an empty one is ignored.
    void SetCurrencyStorage(std::shared_ptr<ICurrencyStorage> storage);

    int GetCurrency(const std::string& currencyType = "gold");
    /// Writes any amount, negative included, unchecked; raises only `OnCurrencyChanged`.
    void SetCurrency(int amount, const std::string& currencyType = "gold");
    /// Refuses an amount of 0 or less. Returns the balance after the call. A sum past the largest balance stops
    /// there.
    int AddCurrency(int amount, const std::string& currencyType = "gold", Result callback = {});
    /// Refuses an amount of 0 or less, or more than the balance (then raising `OnCurrencyInsufficient`).
    bool SubtractCurrency(int amount, const std::string& currencyType = "gold", Result callback = {});
    bool HasEnoughCurrency(int amount, const std::string& currencyType = "gold");
    /// Pays a price above 0 for an item.
    bool Purchase(int amount, const std::string& itemId, const std::string& currencyType = "gold",
                  PurchaseResult callback = {});

    // What the variable "coin" asks of the gold balance.
    int GetGold() override { return GetCurrency(); }
    void SetGold(int amount) override { SetCurrency(amount); }
    void AddGold(int amount, Done done) override;
    void SubtractGold(int amount, Done done) override;
    bool HasEnoughGold(int amount) override { return HasEnoughCurrency(amount); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ICurrencyStorage> currencyStorage;
    bool duplicate = false;
};

}  // namespace Reelplot
