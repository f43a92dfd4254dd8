#pragma once

#include "loading/build_settings.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Reelplot {

// The display names that the settings document uses for the enumerations, both ways. Names match exactly, letter
// case included.

class CustomMapStorageMethod {
public:
    static const std::map<StorageMethod, std::string>& CustomMapzh();
    static const std::map<std::string, StorageMethod, std::less<>>& CustomMapSM();
};

class CustomMapBuildABOptionsReplica {
public:
    static const std::map<BuildAssetBundleOptionsReplica, std::string>& CustomMapzh();
    static const std::map<std::string, BuildAssetBundleOptionsReplica, std::less<>>& CustomMapABO();
};

class CustomMapBuildTargetReplica {
public:
    /// In the order the table lists them.
    static const std::vector<std::pair<BuildTargetReplica, std::string>>& CustomMapzh();
    static const std::map<std::string, BuildTargetReplica, std::less<>>& CustomMapBT();
    /// The enumeration's own name ("StandaloneWindows64"), which is the platform folder of content addresses.
    static std::string EnumName(BuildTargetReplica target);
};

class CustomMapVideoStrategyOption {
public:
    /// The Chinese names.
    static const std::map<VideoStrategyOption, std::string>& CustomMapzh();
    /// The Chinese and the English names.
    static const std::map<std::string, VideoStrategyOption, std::less<>>& CustomMap();
    static std::string EnumName(VideoStrategyOption option);
};

}  // namespace Reelplot
