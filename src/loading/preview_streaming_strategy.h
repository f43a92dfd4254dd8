#pragma once

#include "loading/asset_cache_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/build_settings.h"
#include "loading/video_url_wrapper.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// The strategy of the web preview build that a hosting page drives: no bundles; textures, sprites and audio clips
/// are loose files of the content root under the streaming-assets folder (fetched for asynchronous loads, read from
/// disk for synchronous ones), and a video only has its URL worked out and recorded.
class PreviewStreamingStrategy : public IAssetLoadStrategy {
public:
    static constexpr std::array<std::string_view, 4> textureExtensions{".png", ".jpg", ".jpeg", ".webp"};
    static constexpr std::array<std::string_view, 5> videoExtensions{".mp4", ".webm", ".mov", ".m4v", ".ogv"};
    static constexpr std::array<std::string_view, 5> audioExtensions{".mp3", ".ogg", ".wav", ".m4a", ".aac"};

    Routine LoadAssetAsync(std::string path, AssetType type, AssetCallback callback, bool isPreload) override;
    Asset LoadAssetSync(const std::string& path, AssetType type) override;
    virtual std::string StrategyName() const { return "WebGL Preview"; }
    /// Keeps nothing: the strategy works from the streaming-assets folder alone.
    virtual void Initialize(std::shared_ptr<const AutoPackConfigure> /*config*/, std::string /*pathPrefix*/) {}

    void SetCacheManager(std::shared_ptr<AssetCacheManager> cache) { cacheManager = std::move(cache); }

    static bool SupportsType(AssetType type);
    /// The key below the content root, with "/" separators.
    static std::string NormalizeRelativePath(std::string_view rawPath);
    static std::string TrimAfter(std::string_view input, std::string_view anchor);
    /// The key alone when it has an extension, else the key with each extension of the type.
    static std::vector<std::string> BuildCandidateRelativePaths(std::string_view keyPath, AssetType type);
    /// Empty for a path that would lead outside the content root.
    static std::string BuildRequestUrlForCandidate(std::string_view relative, bool useFallback);
    static std::string BuildRequestUrl(std::string_view relative) {
        return BuildRequestUrlForCandidate(relative, false);
    }
    static std::string BuildAbsolutePath(std::string_view relative);

    /// Every video URL handed out so far.
    std::map<std::string, std::shared_ptr<VideoUrlWrapper>> PendingVideoWrappers() const;

private:
    TextureRef LoadTextureFromFile(const std::string& filePath) const;
    static Asset ConvertTextureResult(const TextureRef& texture, AssetType type);
    Routine LoadTextureAsync(std::string path, AssetType type, AssetCallback callback);
    Routine HandleVideoAsync(std::string keyPath, AssetCallback callback);
    Routine HandleAudioAsync(std::string keyPath, AssetCallback callback);
    Asset Cached(const std::string& path, AssetType type) const;

    std::map<std::string, std::shared_ptr<VideoUrlWrapper>> pendingVideoWrappers;
    mutable std::mutex videoWrapperLock;
    std::shared_ptr<AssetCacheManager> cacheManager;
};

/// A strategy for web video that refuses every request.
class WebGLVideoLoadStrategy : public IAssetLoadStrategy {
public:
    Routine LoadAssetAsync(std::string path, AssetType type, AssetCallback callback, bool isPreload) override;
    Asset LoadAssetSync(const std::string& /*path*/, AssetType /*type*/) override { return {}; }
    virtual std::string StrategyName() const { return "WebGL Video"; }
};

}  // namespace Reelplot
