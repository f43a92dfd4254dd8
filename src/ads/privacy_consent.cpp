/*
 * Hands all callers the one event kept in run state, and accepts only a stored 1 as consent.
 */
#include "ads/privacy_consent.h"

#include "engine/base/run_state.h"
#include "foundation/storage_manager.h"

namespace Reelplot {

namespace {
struct ConsentNotice {
    Event<> agreed;
};
}  // namespace

Event<>& PrivacyConsent::Agreed() {
    return RunState<ConsentNotice>().agreed;
}

bool PrivacyConsent::IsStored() {
    return StorageManager::GetInt(agreedKey, 0) == 1;
}

}  // namespace Reelplot
