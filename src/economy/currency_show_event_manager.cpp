/*
 * Relays requests to show or hide the currency bar as events, to which the registered instance
 * adds its own listeners on waking if a bar is linked.
 */
#include "economy/currency_show_event_manager.h"

#include "economy/currency_view.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {

CurrencyShowEventManager* CurrencyShowEventManager::Instance() {
    return SingleInstance<CurrencyShowEventManager>::FindOrCreate("CurrencyShowEventManager");
}

void CurrencyShowEventManager::Awake() {
    if (!SingleInstance<CurrencyShowEventManager>::Register(*this)) {
        LogManager::LogWarning("【CurrencyShowEventManager】场景中存在多个实例，销毁重复实例");
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // Decided once: a bar linked after `Awake` gets no default listeners.
    if (currencyView) {
        onShowCurrency.Add(this, &CurrencyShowEventManager::OnDefaultShowCurrency);
        onHideCurrency.Add(this, &CurrencyShowEventManager::OnDefaultHideCurrency);
        defaultsAttached = true;
    }
}

void CurrencyShowEventManager::OnDestroy() {
    // A duplicate left `Awake` before registering or attaching anything, so it has nothing to
    // undo.
    if (duplicate)
        return;
    if (defaultsAttached) {
        onShowCurrency.Remove(this, &CurrencyShowEventManager::OnDefaultShowCurrency);
        onHideCurrency.Remove(this, &CurrencyShowEventManager::OnDefaultHideCurrency);
    }
    SingleInstance<CurrencyShowEventManager>::Unregister(*this);
}

void CurrencyShowEventManager::OnDefaultShowCurrency() {
    // Checked at each call, since the bar may be destroyed while this manager lives on across
    // scenes.
    if (currencyView)
        currencyView->ActivateAndSetAsLastSibling();
}

void CurrencyShowEventManager::OnDefaultHideCurrency() {
    if (currencyView)
        currencyView->DeactivateSelf();
}

}  // namespace Reelplot
