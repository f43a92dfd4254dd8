/*
 * Serves pictures and audio by trying the candidates of a key in order and delivering the first
 * that loads and decodes. Synchronous loads look in the cache and then read pictures from disk;
 * asynchronous ones look in the cache and then fetch URLs. Results are cached under the key as
 * requested, not under the candidate that matched. Videos are never loaded: their URL is recorded
 * in a map guarded by a lock, and the callback receives an empty asset. Asynchronous failures also
 * reach the callback as an empty asset.
 */
#include "loading/preview_streaming_strategy.h"

#include "engine/platform/files.h"
#include "foundation/log_manager.h"
#include "loading/asset_decoding.h"
#include "loading/url_fetch.h"

namespace Reelplot {

// Both load functions check this first; past it, an unsupported type would be given picture
// extensions and looked up as an image.
bool PreviewStreamingStrategy::SupportsType(AssetType type) {
    return type == AssetType::Texture || type == AssetType::Sprite || type == AssetType::VideoClip ||
           type == AssetType::AudioClip;
}

std::map<std::string, std::shared_ptr<VideoUrlWrapper>> PreviewStreamingStrategy::PendingVideoWrappers() const {
    const std::lock_guard lock(videoWrapperLock);
    // The copy is made while the lock is held, so the caller can walk it freely. The wrappers in
    // it are still shared with this object.
    return pendingVideoWrappers;
}

Asset PreviewStreamingStrategy::Cached(const std::string& path, AssetType type) const {
    // Without a cache manager every lookup is a miss and loading goes on as usual.
    return cacheManager ? cacheManager->GetCachedAsset(path, type) : Asset();
}

// Null stands for an unreadable file, an empty one or one that does not decode; only the first is
// logged here. The caller moves on to its next candidate.
TextureRef PreviewStreamingStrategy::LoadTextureFromFile(const std::string& filePath) const {
    const std::optional<std::vector<std::byte>> bytes = Files::ReadBytes(filePath);
    if (!bytes) {
        // It was there a moment ago: the file exists but will not be read.
        LogManager::Error(LogTag::General, "[{}] 读取文件失败: {}, 错误: {}", StrategyName(), filePath,
                          "the file cannot be read");
        return nullptr;
    }
    if (bytes->empty())
        return nullptr;
    Texture texture = Texture::FromImage(*bytes);
    if (!texture)
        return nullptr;
    return std::make_shared<const Texture>(std::move(texture));
}

Asset PreviewStreamingStrategy::ConvertTextureResult(const TextureRef& texture, AssetType type) {
    if (type == AssetType::Sprite)
        return Asset(MakeSprite(texture));
    return type == AssetType::Texture ? Asset(texture) : Asset();
}

Asset PreviewStreamingStrategy::LoadAssetSync(const std::string& path, AssetType type) {
    if (!SupportsType(type)) {
        LogManager::Warning(LogTag::General, "[{}] 不支持的同步类型: {}", StrategyName(), AssetTypeName(type));
        return {};
    }
    if (Asset cached = Cached(path, type))
        return cached;
    for (const std::string& candidate : BuildCandidateRelativePaths(path, type)) {
        const std::string file = BuildAbsolutePath(candidate);
        LogManager::Info(LogTag::General, "[{}] LoadAssetSync - 原始路径: {}, 候选路径: {}, 构建路径: {}",
                         StrategyName(), path, candidate, file);
        if (file.empty() || !Files::Exists(file))
            continue;
        // Even a clip that exists on disk is passed over, so a synchronous caller gets audio only
        // when the cache lookup above has found it.
        if (type == AssetType::AudioClip) {
            LogManager::Warning(LogTag::General, "[{}] AudioClip 不支持同步加载，请使用异步加载: {}", StrategyName(),
                                path);
            continue;
        }
        if (type == AssetType::VideoClip)
            continue;
        if (const TextureRef texture = LoadTextureFromFile(file)) {
            // The texture is what gets cached, even when a sprite was asked for; the sprite is
            // made from it for the return value.
            if (cacheManager)
                cacheManager->CacheAsset(path, Asset(texture));
            return ConvertTextureResult(texture, type);
        }
    }
    LogManager::Error(LogTag::General, "[{}] 找不到资源: {}", StrategyName(), path);
    return {};
}

Routine PreviewStreamingStrategy::LoadAssetAsync(std::string path, AssetType type, AssetCallback callback,
                                                 bool /*isPreload*/) {
    if (!SupportsType(type)) {
        LogManager::Warning(LogTag::General, "[{}] 不支持的异步类型: {}", StrategyName(), AssetTypeName(type));
        if (callback)
            callback({});
        co_return;
    }
    if (type == AssetType::VideoClip)
        co_await HandleVideoAsync(path, callback);
    else if (type == AssetType::AudioClip)
        co_await HandleAudioAsync(path, callback);
    else
        co_await LoadTextureAsync(path, type, callback);
}

Routine PreviewStreamingStrategy::LoadTextureAsync(std::string path, AssetType type, AssetCallback callback) {
    // Capturing by reference is sound because the callback is a by-value parameter and lives in
    // the coroutine frame until the routine ends.
    const auto deliver = [&callback](Asset asset) {
        if (callback)
            callback(std::move(asset));
    };
    if (Asset cached = Cached(path, type)) {
        deliver(cached);
        co_return;
    }
    for (const std::string& candidate : BuildCandidateRelativePaths(path, type)) {
        // Addresses the direct location only; the fallback folder is probed by BuildAbsolutePath,
        // on the synchronous side.
        const std::string url = BuildRequestUrl(candidate);
        if (url.empty())
            continue;
        // A fresh response for each candidate, so no bytes or error of a failed attempt carry
        // over.
        auto response = std::make_shared<FetchResponse>();
        co_await FetchUrl(url, response);
        if (!response->succeeded) {
            LogManager::Warning(LogTag::General, "[{}] 加载失败: {}, 错误: {}", StrategyName(), url, response->error);
            continue;
        }
        Texture decoded = Texture::FromImage(response->bytes);
        // A fetch can succeed and still bring something that is not an image; the next extension
        // then gets its turn.
        if (!decoded)
            continue;
        const auto texture = std::make_shared<const Texture>(std::move(decoded));
        if (cacheManager)
            cacheManager->CacheAsset(path, Asset(texture));
        deliver(ConvertTextureResult(texture, type));
        co_return;
    }
    LogManager::Error(LogTag::General, "[{}] 未找到可用资源: {}", StrategyName(), path);
    deliver({});
}

Routine PreviewStreamingStrategy::HandleAudioAsync(std::string keyPath, AssetCallback callback) {
    const auto deliver = [&callback](Asset asset) {
        if (callback)
            callback(std::move(asset));
    };
    if (Asset cached = Cached(keyPath, AssetType::AudioClip)) {
        deliver(cached);
        co_return;
    }
    std::vector<std::string> urls;
    for (const std::string& candidate : BuildCandidateRelativePaths(keyPath, AssetType::AudioClip))
        if (std::string url = BuildRequestUrlForCandidate(candidate, false); !url.empty())
            urls.push_back(std::move(url));
    for (const std::string& url : urls) {
        // The decoder tells the format from the bytes, so the address's ending needs no reading here.
        auto response = std::make_shared<FetchResponse>();
        co_await FetchUrl(url, response);
        if (!response->succeeded) {
            LogManager::Warning(LogTag::General, "[{}] 音频加载失败: {}, 错误: {}", StrategyName(), url,
                                response->error);
            continue;
        }
        auto clip = std::make_shared<AudioClipRef>();
        // The bytes are moved into the decoder, so the response must not be read after this point.
        co_await DecodeAudioInBackground(std::move(response->bytes), AssetNameOf(url), clip);
        // The outer pointer is just the holder handed to the decoder and is never null here; the
        // clip inside it stays null when decoding fails.
        if (!*clip)
            continue;
        if (cacheManager)
            cacheManager->CacheAsset(keyPath, Asset(*clip));
        deliver(Asset(*clip));
        co_return;
    }
    LogManager::Error(LogTag::General, "[{}] 未找到可用音频资源: {}", StrategyName(), keyPath);
    deliver({});
}

Routine PreviewStreamingStrategy::HandleVideoAsync(std::string keyPath, AssetCallback callback) {
    LogManager::Info(LogTag::StoryPlayer, "[{}] 开始加载视频: {}", StrategyName(), keyPath);
    std::vector<std::string> urls;
    for (const std::string& candidate : BuildCandidateRelativePaths(keyPath, AssetType::VideoClip)) {
        std::string url = BuildRequestUrlForCandidate(candidate, false);
        if (url.empty())
            continue;
        LogManager::Info(LogTag::StoryPlayer, "[{}] 构建候选URL（直接路径）: {}", StrategyName(), url);
        urls.push_back(std::move(url));
    }
    // Happens when the key normalizes to nothing or leads outside the content root.
    if (urls.empty()) {
        LogManager::Error(LogTag::StoryPlayer, "[{}] 无法构建视频URL: {}", StrategyName(), keyPath);
    } else {
        // The first candidate is taken untested: the hosting page knows where its videos are.
        const std::string& url = urls.front();
        // For a key without an extension this is the .mp4 address, the first entry of
        // videoExtensions.
        LogManager::Info(LogTag::StoryPlayer, "[{}] 使用视频URL: {}", StrategyName(), url);
        {
            // The inner block releases the lock before the logging and the callback, so a callback
            // may call PendingVideoWrappers, which takes the same non-recursive mutex.
            const std::lock_guard lock(videoWrapperLock);
            // Requesting the same URL again replaces its wrapper instead of adding a second entry.
            pendingVideoWrappers[url] = VideoUrlWrapper::Create(url, false);
        }
        LogManager::Info(LogTag::StoryPlayer, "[{}] 视频URL已添加到字典: {}", StrategyName(), url);
    }
    // The asset is empty on success too; the outcome has to be read from PendingVideoWrappers.
    if (callback)
        callback({});
    co_return;
}

Routine WebGLVideoLoadStrategy::LoadAssetAsync(std::string /*path*/, AssetType /*type*/, AssetCallback callback,
                                               bool /*isPreload*/) {
    LogManager::Error(LogTag::General, "[{}] 仅支持 WebGL 平台", StrategyName());
    if (callback)
        callback({});
    // Needed although nothing is awaited: without a coroutine keyword this would be an ordinary
    // function that returns no Routine.
    co_return;
}

}  // namespace Reelplot
