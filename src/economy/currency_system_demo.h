#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

/// Buttons that try the currency out: add a little or a lot of gold, take some, empty it, or buy an item. Warns of
/// every shortfall.
class CurrencySystemDemo : public Component {
public:
    int smallAmount = 100;
    int largeAmount = 1000;
    int subtractAmount = 50;
    int itemPrice = 500;

    void AddSmallAmount();
    void AddLargeAmount();
    void SubtractAmount();
    void ResetCurrency();
    /// A plain subtraction of the price.
    void BuyItem();

    void Start() override;
    void OnDestroy() override;

private:
    void OnCurrencyInsufficient(std::string type, int current, int required);

    bool subscribed = false;
};

}  // namespace Reelplot
