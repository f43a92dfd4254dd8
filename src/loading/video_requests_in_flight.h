#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/video_cache_strategy.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

/// The requests of a strategy that resolves URLs in the background: one resolution per URL in flight, and everyone
/// who asked for it answered together, in the order of asking.
class VideoRequestsInFlight {
public:
    /// Starts resolving `url` on `owner`, or lets the callback wait for the resolution under way.
    void Load(Component& owner, const std::string& url, VideoUrlCallback callback);

    std::set<std::string> loadingUrls;
    std::map<std::string, std::vector<VideoUrlCallback>> pendingCallbacks;

private:
    /// A web host would download the video here; on this platform the URL itself is the answer, a frame later.
    Routine LoadRoutine(std::string url);
};

}  // namespace Reelplot
