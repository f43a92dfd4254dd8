#pragma once

#include "engine/base/handle.h"
#include "engine/scene/event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

class AdManager;

/// Hears the outcome of one ad request once: the ad manager's success, its error, or the close of a rewarded or
/// skippable rewarded ad that paid nothing (the ad manager raises no error for an early close, so a wait that heard
/// only success and error would be completed by the next ad of anyone). The first outcome removes every listener.
class AdOutcomeWait {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(std::string)>;

    AdOutcomeWait() = default;
    AdOutcomeWait(const AdOutcomeWait&) = delete;
    AdOutcomeWait& operator=(const AdOutcomeWait&) = delete;
    ~AdOutcomeWait() { Cancel(); }

    /// Ends any earlier wait unheard, then listens on the current ad manager for `owner`; false without a manager.
    bool Begin(Observed owner, Success onSuccess, Failure onFailure);
    /// Stops listening without calling anything.
    void Cancel();
    bool IsWaiting() const { return success != 0; }

private:
    void Finish(std::uint64_t request, bool succeeded, std::string message);

    Handle<AdManager> manager;
    ListenerId success = 0;
    ListenerId error = 0;
    ListenerId rewardClose = 0;
    ListenerId skipableClose = 0;
    std::uint64_t serial = 0;
    Success onSuccess;
    Failure onFailure;
};

}  // namespace Reelplot
