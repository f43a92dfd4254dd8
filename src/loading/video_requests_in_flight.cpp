/*
 * Answers requests for the same URL together: the first starts a routine on the owner, and later
 * ones only add their callback.
 */
#include "loading/video_requests_in_flight.h"

namespace Reelplot {

void VideoRequestsInFlight::Load(Component& owner, const std::string& url, VideoUrlCallback callback) {
    if (loadingUrls.contains(url)) {
        pendingCallbacks[url].push_back(std::move(callback));
        return;
    }
    loadingUrls.insert(url);
    pendingCallbacks[url] = {std::move(callback)};
    owner.StartRoutine(LoadRoutine(url));
}

Routine VideoRequestsInFlight::LoadRoutine(std::string url) {
    co_await NextFrame();
    // Both entries go before the callbacks run, so a callback that asks for this URL again starts
    // a new round.
    const std::vector<VideoUrlCallback> waiting = std::move(pendingCallbacks[url]);
    pendingCallbacks.erase(url);
    loadingUrls.erase(url);
    for (const VideoUrlCallback& callback : waiting)
        if (callback)
            callback(url);
}

}  // namespace Reelplot
