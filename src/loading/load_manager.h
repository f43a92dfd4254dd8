#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "loading/asset_cache_manager.h"
#include "loading/build_settings.h"
#include "loading/preload_manager.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class IAssetLoadStrategy;
class ResourcesLoadStrategy;
class LocalABLoadStrategy;
class CloudABLoadStrategy;
class CloudABNoCacheLoadStrategy;
class PreviewStreamingStrategy;

/// The one front through which every image, sound and video clip is loaded, by logical path ("GameProduceFiles/
/// GameResources/Stories/ChapterAudioClips/rain.ogg"). It turns the path into the key path of the build's storage
/// method and hands it to the one load strategy that the build settings choose, at once or through a callback.
/// Around the strategy it keeps the shared asset cache, a limit of 50 asynchronous loads in flight with a queue of
/// waiting ones, and the preload queue. Audio clips are searched for under several candidate paths.
class LoadManager : public Component {
public:
    using Launcher = std::function<void()>;

    LoadManager();
    ~LoadManager() override;

    /// The front, made and initialised on first use. Null while the game quits.
    static LoadManager* Instance();

    /// The build settings in use.
    const AutoPackConfigure& Config() const { return *config; }
    bool IsWebGLPreviewMode() const { return isWebGLPreviewMode; }
    static int MaxConcurrentDirectAsyncCount();
    static int MaxConcurrentVideoAsyncCount();

    /// The asset, or null, at once. With bundles, only what an earlier asynchronous load brought in.
    Asset Load(const std::string& path, AssetType type);
    template <LoadableAsset T>
    AssetRef<T> Load(const std::string& path) {
        return Load(path, AssetTypeOf<T>::value).template As<T>();
    }

    /// Calls `callback` exactly once with the asset or null, as a rule in a later frame; at once when there is no
    /// strategy, or when the load fails or finds its clip without waiting.
    void LoadAsync(const std::string& path, AssetType type, AssetCallback callback, bool isPreload = false);
    template <LoadableAsset T>
    void LoadAsync(const std::string& path, std::function<void(AssetRef<T>)> callback, bool isPreload = false) {
        AssetCallback typed;
        if (callback)
            typed = [callback = std::move(callback)](Asset asset) { callback(asset.As<T>()); };
        LoadAsync(path, AssetTypeOf<T>::value, std::move(typed), isPreload);
    }

    /// Loads these paths ahead of need, as assets of `type`.
    void EnPreLoadQueueBatch(const std::vector<std::string>& paths, AssetType type, bool isPreload = true);

    // Video preloading belongs to the web hosts; this platform streams each clip from its file.
    void PreloadVideo(const std::string& /*videoPath*/) {}
    bool IsVideoPreloaded(const std::string& /*videoPath*/) const { return false; }
    std::string GetVideoPreloadStats() const { return "视频预加载未初始化"; }
    std::string GetVideoTrafficStats() const { return "非WebGL环境"; }
    std::string GetCacheStats() const;
    std::string GetPreloadStats() const;

    /// The key path of a logical path under the storage method: the cache key and the strategy's input. Empty when
    /// the path leads outside the content root, which fails the load.
    std::string SpliceRealPath(const std::string& path) const;
    std::string GeneratePathPrefix() const;

    // Path rules; the storage method decides which apply.
    static std::string ToGameProduceFilesRelativePath(std::string_view fullAssetPath, bool hasSelf);
    static std::string ToResourcesRelativePath(std::string_view fullAssetPath);
    static std::string CombineUrl(std::string_view baseUrl, std::string_view relativePath);
    static std::string EncodeUrlPath(std::string_view urlPath);
    /// The paths under which an audio clip's logical path is searched, in order.
    static std::vector<std::string> BuildAudioClipLogicalPathVariants(std::string_view rawPath);
    static std::optional<std::string> TryInsertChaptersBeforeChapterAudioClips(std::string_view path);

    static VideoStrategyOption ParseVideoStrategyOption(const std::optional<std::string>& raw,
                                                        VideoStrategyOption fallback);

    /// The shared asset cache, for the strategies and for tests.
    AssetCacheManager& Cache() const { return *cacheManager; }
    IAssetLoadStrategy* CurrentStrategy() const { return currentStrategy; }

private:
    void Init();
    void LoadConfig();
    void ConfigureVideoCacheStrategies();
    void InitializeStrategies();
    /// A cloud method without a content-delivery address would wait for nothing: it runs on built-in resources.
    void FallBackWithoutContentAddress();

    Asset LoadSingle(const std::string& path, AssetType type);
    Routine TrimSyncCacheRoutine();
    Routine LoadAudioClipAsyncMultiPath(std::string originalPath, AssetCallback callback, bool isPreload);
    void StartStrategyLoad(std::string keyPath, AssetType type, AssetCallback callback, bool isPreload);
    void ReleaseAudioSlot(bool isPreload);

    void TryStartDirectAsync(Launcher launcher);
    void OnDirectAsyncCompleted();
    void TryDrainDirectAsyncLaunchers();

    std::shared_ptr<AutoPackConfigure> config;
    bool isInit = false;
    std::shared_ptr<AssetCacheManager> cacheManager;
    std::unique_ptr<PreloadManager> preloadManager;
    std::unique_ptr<PreviewStreamingStrategy> previewStreamingStrategy;
    IAssetLoadStrategy* currentStrategy = nullptr;
    std::unique_ptr<ResourcesLoadStrategy> resourcesStrategy;
    std::unique_ptr<LocalABLoadStrategy> localABStrategy;
    std::unique_ptr<CloudABLoadStrategy> cloudABStrategy;
    std::unique_ptr<CloudABNoCacheLoadStrategy> cloudNoCacheStrategy;
    bool isWebGLPreviewMode = false;
    int inFlightDirectAsyncCount = 0;
    std::deque<Launcher> pendingDirectAsyncLaunchers;
};

}  // namespace Reelplot
