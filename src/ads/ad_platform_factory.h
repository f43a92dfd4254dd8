#pragma once

#include "ads/ad_platform.h"
#include "ads/ad_platform_type.h"
#include "engine/base/names.h"

#include <memory>

namespace Reelplot {

namespace Engine {
class Component;
}
class Example;

/// Makes the adapter of an ad network.
namespace AdPlatformFactory {

/// The new adapter, not yet initialised, running its routines on `routineRunner`; null for the Pangle network
/// without the ad bridge, and for an unknown type.
std::unique_ptr<IAdPlatform> CreatePlatform(AdPlatformType type, Component* routineRunner, Example* bridge);

/// The network to play through. This build has no mini-game host, so it is always Pangle.
AdPlatformType GetRecommendedPlatform(bool enableDouyinDetection, bool enableWeChatDetection,
                                      bool enableTikTokDetection);

}  // namespace AdPlatformFactory

}  // namespace Reelplot
