#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Reelplot {

/// Receives the URL that the video player should open; none stands for a null answer.
using VideoUrlCallback = std::function<void(std::optional<std::string> url)>;

/// One way of turning a story video's URL into what the player opens on a web or mini-game host.
class IVideoCacheStrategy {
public:
    virtual ~IVideoCacheStrategy() = default;

    /// Resolves `url` and calls back with the URL to play, possibly later.
    virtual void LoadVideoAsync(const std::string& url, VideoUrlCallback callback) = 0;
    virtual bool IsCached(const std::string& url) = 0;
    /// The resolved URL known now, or none.
    virtual std::optional<std::string> GetCachedVideoUrl(const std::string& url) = 0;
    virtual void ClearCache() = 0;
    virtual void ClearVideo(const std::string& url) = 0;
};

}  // namespace Reelplot
