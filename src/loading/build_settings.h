#pragma once

#include "foundation/video_strategy_option.h"
#include "loading/video_strategy_per_host.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Reelplot {

/// Where the build's assets are.
enum class StorageMethod : std::int32_t {
    /// Bundles shipped in the streaming-assets folder.
    Local = 0,
    /// Bundles from the content-delivery network, kept in a device cache.
    Cloud = 1,
    /// Built-in resources.
    Original = 2,
    /// Bundles from the content-delivery network, kept nowhere.
    CloudNoCache = 3,
};

/// The platform the content was packed for; its name is the platform folder of content-delivery addresses.
enum class BuildTargetReplica : std::int32_t {
    StandaloneOSX = 2,
    StandaloneWindows = 5,
    iOS = 9,
    Android = 13,
    StandaloneWindows64 = 19,
    WebGL = 20,
    WSAPlayer = 21,
    StandaloneLinux64 = 24,
    WeChat = 25,
    TikTok = 26,
    PS4 = 31,
    XboxOne = 33,
    tvOS = 37,
    Switch = 38,
    Stadia = 40,
    LinuxHeadlessSimulatio = 41,
    PS5 = 44,
    EmbeddedLinux = 45,
};

/// How the packer compressed the bundles; the running game only carries it.
enum class BuildAssetBundleOptionsReplica : std::int32_t {
    None = 0,
    UncompressedAssetBundle = 1,
    ChunkBasedCompression = 256,
};

/// The video strategy of each web host.
using VideoStrategyProfile = VideoStrategyPerHost<VideoStrategyOption>;

/// The build settings: where the assets are stored and for which platform they were packed. The packing fields are
/// carried and never read by the running game.
struct AutoPackConfigure {
    /// Names the device bundle cache folder.
    std::optional<std::string> GameName;
    BuildTargetReplica BuildTarget = BuildTargetReplica::Android;
    Reelplot::StorageMethod StorageMethod = Reelplot::StorageMethod::Local;
    BuildAssetBundleOptionsReplica BuildAssetBundleOption = BuildAssetBundleOptionsReplica::ChunkBasedCompression;
    /// The content-delivery address, joined with the platform folder.
    std::optional<std::string> RuntimeLoadResPathPrefix;
    std::optional<std::string> WeChatAppId;
    std::optional<std::string> GameSceneName;
    std::string ContentServiceAppId;
    /// Never filled in by the running game: the secret belongs to the packer, and a value in the shipped settings
    /// is dropped as they are read.
    std::string ContentServiceSecret;
    std::optional<std::string> GameProduceSourceFolder;
    std::optional<std::string> OutputPackagePath;
    std::optional<std::string> OutputPackLogsPath;
    std::optional<std::string> OutputPackProcessPath;
    std::optional<VideoStrategyProfile> VideoStrategy = VideoStrategyProfile::CreateDefault();
};

/// The packer's service credentials; the running game neither makes nor reads one.
struct CDNConfigure {
    std::string ContentServiceAppId;
    std::string ContentServiceSecret;
};

/// The video strategies of the settings document, by display name.
struct VideoStrategyProfileDTO {
    std::optional<std::string> WeChat;
    std::optional<std::string> Douyin;
    std::optional<std::string> StandardBrowser;

    template <class Fields>
    void Describe(Fields& f) {
        f("WeChat", WeChat);
        f("Douyin", Douyin);
        f("StandardBrowser", StandardBrowser);
    }
};

/// The build settings as a JSON document, with display names in place of numbers.
struct AutoPackConfigJSONDTO {
    std::optional<std::string> GameName;
    std::optional<std::string> GameSceneName;
    std::optional<std::string> BuildTarget;
    std::optional<std::string> StorageMethod;
    std::optional<std::string> BuildAssetBundleOption;
    std::optional<std::string> RuntimeLoadResPathPrefix;
    std::optional<std::string> ContentServiceAppId;
    std::optional<std::string> OutputPackagePath;
    std::optional<std::string> OutputPackLogsPath;
    std::optional<std::string> OutputPackProcessPath;
    std::optional<std::string> GameProduceSourceFolder;
    std::optional<VideoStrategyProfileDTO> VideoStrategy;

    template <class Fields>
    void Describe(Fields& f) {
        f("GameName", GameName);
        f("GameSceneName", GameSceneName);
        f("BuildTarget", BuildTarget);
        f("StorageMethod", StorageMethod);
        f("BuildAssetBundleOption", BuildAssetBundleOption);
        f("RuntimeLoadResPathPrefix", RuntimeLoadResPathPrefix);
        f("ContentServiceAppId", ContentServiceAppId);
        // The document may carry the service secret; the game has no use for it, so its value is never kept.
        f.Custom(
            "ContentServiceSecret", [](auto&, const auto&) {}, [] { return std::string(); });
        f("OutputPackagePath", OutputPackagePath);
        f("OutputPackLogsPath", OutputPackLogsPath);
        f("OutputPackProcessPath", OutputPackProcessPath);
        f("GameProduceSourceFolder", GameProduceSourceFolder);
        f("VideoStrategy", VideoStrategy);
    }
};

}  // namespace Reelplot
