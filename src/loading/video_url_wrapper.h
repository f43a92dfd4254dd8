#pragma once

#include <memory>
#include <string>

namespace Reelplot {

/// A video URL handed out to a player, and whether it points at a cached copy.
struct VideoUrlWrapper {
    std::string url;
    bool isCached = false;

    static std::shared_ptr<VideoUrlWrapper> Create(std::string videoUrl, bool cached) {
        return std::make_shared<VideoUrlWrapper>(VideoUrlWrapper{std::move(videoUrl), cached});
    }
};

}  // namespace Reelplot
