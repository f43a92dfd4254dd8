#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Reelplot {

class CurrencyView;

/// How the shop's item detail asks for the currency bar to be shown while it is open, and hidden again. With a
/// linked bar, showing activates it above its siblings and hiding deactivates it; the scene may add listeners of
/// its own.
///
/// One persistent instance, made on first use of `Instance` when the scene has none.
class CurrencyShowEventManager : public Component {
public:
    /// The bar the default listeners act on; may be empty.
    Handle<CurrencyView> currencyView;
    Event<> onShowCurrency;
    Event<> onHideCurrency;

    /// The registered instance, else the first in the scene, else a new persistent "CurrencyShowEventManager".
    /// Null only while the game quits.
    static CurrencyShowEventManager* Instance();

    void TriggerShowCurrency() { onShowCurrency.Raise(); }
    void TriggerHideCurrency() { onHideCurrency.Raise(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDefaultShowCurrency();
    void OnDefaultHideCurrency();

    bool duplicate = false;
    bool defaultsAttached = false;
};

}  // namespace Reelplot
