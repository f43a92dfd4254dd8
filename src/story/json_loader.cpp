/*
 * Loads story documents synchronously and holds the parts that the asynchronous load shares: path
 * handling, parsing and the cache. A load looks in the cache, takes the text from the path itself
 * or from the configuration manager, parses it and stores the result under the path as given. A
 * text that cannot be had yields an empty story, while a text that does not parse yields null, so
 * callers must handle both.
 */
#include "story/json_loader.h"

#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/general_json_reader.h"

namespace Reelplot {
namespace {

constexpr std::string_view loadPrefix = "【章节数据加载-JsonLoader】";

/// A path that is itself the document's text is not written out again.
std::string DocumentName(std::string_view storyPath) {
    // Leading white space is skipped, as in IsJsonText, so both agree on which paths are
    // documents. This keeps a whole chapter out of the log line.
    return Engine::TrimStart(storyPath).starts_with('{') ? "in the document given as text"
                                                         : "in " + std::string(storyPath);
}

}  // namespace

JsonLoader* JsonLoader::Instance() {
    return SingleInstance<JsonLoader>::FindOrCreate("JsonLoader");
}

void JsonLoader::Awake() {
    // A loader that is refused registration destroys its own game object and returns early, so
    // that only the registered one is made persistent.
    if (!SingleInstance<JsonLoader>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void JsonLoader::OnDestroy() {
    SingleInstance<JsonLoader>::Unregister(*this);
}

// "story/ch1.json" becomes "story/ch1" and then "ch1". A path that ends in a slash gives empty
// text instead of nullopt; the loads treat both as a path without a name.
std::optional<std::string> JsonLoader::ExtractConfigFileNameFromPath(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    const std::string withoutExtension = FallbackPath(path);
    const std::size_t slash = withoutExtension.rfind('/');
    return slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
}

std::string JsonLoader::FallbackPath(std::string_view storyPath) {
    // Removes the text wherever it occurs, not just at the end: "ch1.json.bak" becomes "ch1.bak".
    // Directories stay, unlike in the extracted name.
    return Engine::ReplaceAll(storyPath, ".json", "");
}

bool JsonLoader::IsJsonText(std::string_view storyPath) {
    return Engine::TrimStart(storyPath).starts_with('{');
}

std::shared_ptr<StoryData> JsonLoader::CreateEmptyStoryData() {
    return std::make_shared<StoryData>();
}

JsonLoader::ParseOutcome JsonLoader::Parse(std::string_view jsonContent) {
    GeneralJsonResult<StoryData> parsed = ReadGeneralJsonText<StoryData>(jsonContent);
    // A result can be Ok and still hold no story, when the document is a JSON null. Callers
    // therefore test the error first and the story second.
    if (!parsed.Ok())
        return {.error = std::move(parsed.error)};
    return {.story = std::shared_ptr<StoryData>(std::move(parsed.value))};
}

void JsonLoader::Cache(const std::string& storyPath, const std::shared_ptr<StoryData>& story) {
    // An earlier entry for the same path is replaced; whoever still holds the old story keeps it
    // alive through the shared pointer.
    storyDataCache[storyPath] = story;
}

void JsonLoader::ClearCache() {
    storyDataCache.clear();
}

void JsonLoader::RemoveFromCache(const std::string& storyPath) {
    storyDataCache.erase(storyPath);
}

std::string JsonLoader::GetCacheInfo() const {
    return fmt::format("缓存文件数: {}", storyDataCache.size());
}

std::optional<std::string> JsonLoader::LoadJsonContentViaConfigManagerSync(const std::string& storyPath) {
    LogManager::Log(fmt::format("{}开始加载，路径: {}，统一通过 ConfigManager", loadPrefix, storyPath),
                    LogTag::StoryPlayer);
    ConfigManager* configManager = ConfigManager::Instance();
    if (!configManager) {
        LogManager::LogError(fmt::format("{}✗ ConfigManager 实例不存在，无法加载: {}", loadPrefix, storyPath),
                             LogTag::StoryPlayer);
        return std::nullopt;
    }
    // The manager must be initialised before it is asked for text. Returning here also means that
    // no load is queued.
    if (!configManager->IsInitialized()) {
        LogManager::LogError(fmt::format("{}✗ ConfigManager 未初始化，无法加载: {}", loadPrefix, storyPath),
                             LogTag::StoryPlayer);
        return std::nullopt;
    }
    const std::string name = ExtractConfigFileNameFromPath(storyPath).value_or("");
    if (name.empty()) {
        LogManager::LogError(fmt::format("{}✗ 无法从路径提取配置文件名: {}", loadPrefix, storyPath),
                             LogTag::StoryPlayer);
        return std::nullopt;
    }
    const std::string fallback = FallbackPath(storyPath);
    std::string text;
    // Empty text counts as a miss too, so it leads to a queued load and is never returned as a
    // document.
    if (!configManager->TryGetConfigFileText(name, text, fallback, false) || text.empty()) {
        // Queued so that the text is there next time.
        configManager->LoadConfigFile(name, nullptr, fallback);
        LogManager::LogWarning(
            fmt::format("{}ConfigManager 未命中同步缓存，已触发异步加载: {}, 路径: {}", loadPrefix, name, storyPath),
            LogTag::StoryPlayer);
        return std::nullopt;
    }
    LogManager::Info(LogTag::StoryPlayer, "{}✓ 通过 ConfigManager 同步命中: {}, 长度: {}", loadPrefix, name,
                     Engine::CharacterCount(text));
    return text;
}

std::shared_ptr<StoryData> JsonLoader::LoadStoryDataSync(std::string storyPath, bool useCache) {
    if (storyPath.empty()) {
        LogManager::LogError("【JSON加载】故事数据路径为空", LogTag::StoryPlayer);
        return nullptr;
    }
    // With useCache false the cache is neither read here nor written below, so an entry already
    // stored stays as it was.
    if (useCache) {
        if (const auto cached = storyDataCache.find(storyPath); cached != storyDataCache.end())
            return cached->second;
    }
    std::string text;
    if (IsJsonText(storyPath)) {
        text = storyPath;
    } else {
        text = LoadJsonContentViaConfigManagerSync(storyPath).value_or("");
        if (text.empty()) {
            LogManager::LogWarning(
                fmt::format("【JSON加载】无法获取配置: {}，使用空StoryData兜底（逻辑模式，不播放视频）", storyPath),
                LogTag::StoryPlayer);
            // Returned before the caching step, so the next load asks for the text again and can
            // find what the queued load brought.
            return CreateEmptyStoryData();
        }
    }
    LogManager::Info(LogTag::StoryPlayer, "{}开始解析JSON，内容长度: {}", loadPrefix, Engine::CharacterCount(text));
    ParseOutcome outcome = Parse(text);
    if (!outcome.error.empty()) {
        // The reader's error says where in the document it stopped; the second line says which document.
        LogManager::LogError(
            fmt::format("{}✗ 解析JSON时发生错误: {}\n{}", loadPrefix, outcome.error, DocumentName(storyPath)),
            LogTag::StoryPlayer);
        return nullptr;
    }
    if (!outcome.story) {
        LogManager::LogError(fmt::format("{}✗ JSON解析失败，storyData为null", loadPrefix), LogTag::StoryPlayer);
        return nullptr;
    }
    // Reached only with a parsed story, so failures are never cached. For a document given as
    // text, the key is that whole text.
    if (useCache)
        Cache(storyPath, outcome.story);
    LogManager::Info(LogTag::StoryPlayer, "{}✓ JSON解析成功，节点数: 视频节点={}, 选择节点={}", loadPrefix,
                     outcome.story->videoNodes.size(), outcome.story->choiceNodes.size());
    return outcome.story;
}

}  // namespace Reelplot
