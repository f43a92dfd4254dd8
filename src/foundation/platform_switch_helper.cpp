/*
 * Chooses video and parallel-load settings by host platform. Both recommendations ask
 * `CurrentPlatform`, which detects on the first call and keeps the answer in the run state for
 * later ones.
 */
#include "foundation/platform_switch_helper.h"

#include "engine/base/run_state.h"

#include <optional>

namespace Reelplot {
namespace {

struct PlatformState {
    std::optional<PlatformSwitchHelper::PlatformType> cachedPlatform;
};

}  // namespace

PlatformSwitchHelper::PlatformType PlatformSwitchHelper::CurrentPlatform() {
    PlatformState& state = RunState<PlatformState>();
    if (!state.cachedPlatform)
        state.cachedPlatform = DetectPlatform();
    return *state.cachedPlatform;
}

VideoStrategyOption PlatformSwitchHelper::GetRecommendedVideoStrategy() {
    switch (CurrentPlatform()) {
    case PlatformType::WeChat: return VideoStrategyOption::IndexedDB;
    case PlatformType::Douyin: return VideoStrategyOption::UrlDirect;
    case PlatformType::StandardBrowser: return VideoStrategyOption::HttpCache;
    // TikTok has no case of its own here and gets `Auto`, although it shares Douyin's counts
    // below.
    default: return VideoStrategyOption::Auto;
    }
}

int PlatformSwitchHelper::GetRecommendedConcurrentCount(int defaultCount, bool isVideo) {
    switch (CurrentPlatform()) {
    case PlatformType::WeChat: return isVideo ? 2 : 50;
    case PlatformType::Douyin:
    case PlatformType::TikTok: return isVideo ? 3 : 50;
    // The caller's default applies to non-video loads alone: with a default of 8, an unknown
    // platform gives 8, but 2 for video.
    default: return isVideo ? 2 : defaultCount;
    }
}

}  // namespace Reelplot
