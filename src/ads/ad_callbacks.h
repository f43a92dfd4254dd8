#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Reelplot {

/// The outcome of one show request, made fresh by the caller for that request. An adapter calls only the callbacks
/// that are set; every adapter reports a refusal or a failure through `OnError` with the code -1.
struct AdCallbacks {
    /// Only the simulated ads of the mini-game networks raise it.
    std::function<void()> OnLoaded;
    /// Only a mini-game host's error raises it.
    std::function<void(const std::string& message)> OnLoadFailed;
    std::function<void()> OnShow;
    /// Rewarded or not.
    std::function<void()> OnClose;
    /// The player tapped the ad's call-to-action bar.
    std::function<void()> OnClick;
    /// The video played to its end.
    std::function<void()> OnComplete;
    std::function<void()> OnSkip;
    /// The reward decision is known.
    std::function<void(bool rewarded)> OnRewarded;
    std::function<void(int code, const std::string& message)> OnError;
};

/// Calls `callback` when it is set.
template <class Callback, class... Arguments>
void Raise(const Callback& callback, Arguments&&... arguments) {
    if (callback)
        callback(std::forward<Arguments>(arguments)...);
}

}  // namespace Reelplot
