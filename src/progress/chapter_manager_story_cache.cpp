/*
 * Loads story documents by path and keeps them in a bounded cache. A request tries the cache, then
 * the JsonLoader, and a freshly loaded document is kept only if it has video nodes. storyDataCache
 * holds the records and storyDataCacheKeys their insertion order; both must name the same paths,
 * or eviction would miss entries. Records are shared pointers, so evicting one does not take it
 * from a caller that still holds it.
 */
#include "foundation/log_manager.h"
#include "progress/chapter_manager.h"
#include "story/json_loader.h"

#include <algorithm>

namespace Reelplot {

bool ChapterManager::HasValidVideoNodes(const StoryData* storyData) {
    return storyData && !storyData->videoNodes.empty();
}

// Hands back whatever is stored, even a record without video nodes, so callers test for that
// themselves.
std::shared_ptr<StoryData> ChapterManager::TryGetCachedStoryData(const std::string& jsonFilePath) const {
    if (jsonFilePath.empty())
        return nullptr;
    const auto found = storyDataCache.find(jsonFilePath);
    return found == storyDataCache.end() ? nullptr : found->second;
}

void ChapterManager::AddToStoryDataCache(const std::string& jsonFilePath, std::shared_ptr<StoryData> data) {
    if (!data || jsonFilePath.empty())
        return;
    if (static_cast<int>(storyDataCacheKeys.size()) >= StoryDataCacheSize) {
        // Must be a copy: a reference to the front element would change while RemoveStoryDataCache
        // shifts the keys. Eviction goes by insertion, not by use: with room for three and a, b, c
        // stored, adding d drops a, even if a was read last.
        const std::string oldest = storyDataCacheKeys.front();
        RemoveStoryDataCache(oldest);
    }
    storyDataCache[jsonFilePath] = std::move(data);
    if (std::find(storyDataCacheKeys.begin(), storyDataCacheKeys.end(), jsonFilePath) == storyDataCacheKeys.end())
        storyDataCacheKeys.push_back(jsonFilePath);
}

void ChapterManager::RemoveStoryDataCache(const std::string& jsonFilePath) {
    if (jsonFilePath.empty())
        return;
    storyDataCache.erase(jsonFilePath);
    std::erase(storyDataCacheKeys, jsonFilePath);
}

void ChapterManager::CacheUsableOrForget(const std::string& path, const std::shared_ptr<StoryData>& data) {
    if (HasValidVideoNodes(data)) {
        AddToStoryDataCache(path, data);
        return;
    }
    RemoveStoryDataCache(path);
    // The loader keeps what it parsed by path too: an unusable record left there would be handed to every retry.
    if (JsonLoader* loader = JsonLoader::Instance())
        loader->RemoveFromCache(path);
}

std::shared_ptr<StoryData> ChapterManager::LoadStoryData(const std::string& jsonFilePath) {
    if (jsonFilePath.empty())
        return nullptr;
    if (std::shared_ptr<StoryData> cached = TryGetCachedStoryData(jsonFilePath)) {
        if (HasValidVideoNodes(cached))
            return cached;
        RemoveStoryDataCache(jsonFilePath);
    }
    JsonLoader* loader = JsonLoader::Instance();
    if (!loader)
        return nullptr;
    std::shared_ptr<StoryData> loaded = loader->LoadStoryDataSync(jsonFilePath, true);
    CacheUsableOrForget(jsonFilePath, loaded);
    // A document without video nodes is still returned, just not cached, so a non-null result does
    // not promise any.
    return loaded;
}

// Delivers through *result, which stays untouched for an empty path or without a loader. The path
// is taken by value because the coroutine can outlive the caller's string.
Routine ChapterManager::LoadStoryDataAsync(std::string path, std::shared_ptr<std::shared_ptr<StoryData>> result) {
    if (path.empty())
        co_return;
    if (std::shared_ptr<StoryData> cached = TryGetCachedStoryData(path)) {
        if (HasValidVideoNodes(cached)) {
            *result = std::move(cached);
            co_return;
        }
        RemoveStoryDataCache(path);
    }
    JsonLoader* loader = JsonLoader::Instance();
    if (!loader)
        co_return;
    // The load reports to the handler in place as it starts; the earlier one is put back once it is done.
    JsonLoader::CompleteCallback previous = loader->OnLoadComplete;
    loader->OnLoadComplete = [result](std::shared_ptr<StoryData> story) { *result = std::move(story); };
    Routine load = loader->LoadStoryDataAsync(path, true);
    // Taken before the wait, since the loader may be destroyed while this routine is suspended;
    // only a live one gets its handler back.
    const Handle<JsonLoader> held(loader);
    co_await load;
    if (held)
        held->OnLoadComplete = std::move(previous);
    CacheUsableOrForget(path, *result);
}

}  // namespace Reelplot
