/*
 * Runs the story load as routines spread over frames. The outer load fetches the text, parses it
 * between two frame waits, caches the story and reports to the callbacks copied at its start. The
 * inner routines hand results back through shared pointers that their callbacks fill, and the
 * outer routine reads them only after its co_await. Text the configuration manager already has is
 * used at once; otherwise a load is queued and awaited for a limited time.
 */
#include "engine/base/handle.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "story/json_loader.h"

namespace Reelplot {
namespace {

constexpr std::string_view asyncPrefix = "【章节数据加载-JsonLoader-异步】";
/// How long a load waits for the configuration manager's queued load, in frame time.
constexpr float configAnswerWaitSeconds = 2;

/// What the configuration manager's queued load answered. Shared with its handler, which may come after the wait
/// has given up and the routine has ended.
struct ConfigAnswer {
    // Kept apart from the text because an empty answer is an answer too: it ends the wait at once
    // instead of letting it run out.
    bool answered = false;
    std::string text;
};

/// Keeps the queued load's text in `answer`, and logs where it came from.
ConfigTextSourceCallback KeepAnswer(const std::string& name, std::shared_ptr<ConfigAnswer> answer) {
    // The captures are copies, so the handler keeps the answer alive even when the routine is
    // gone.
    return [answer, name](const std::string& text, bool fromServer) {
        if (!text.empty()) {
            answer->text = text;
            LogManager::Log(fmt::format("{}✓ ConfigManager 异步加载完成: {}, 来源: {}", asyncPrefix, name,
                                        fromServer ? "服务器" : "本地"),
                            LogTag::StoryPlayer);
        } else {
            LogManager::LogWarning(fmt::format("{}ConfigManager 异步加载失败: {}", asyncPrefix, name),
                                   LogTag::StoryPlayer);
        }
        // Set on failure as well, and after the text, so that a waiter who sees the flag finds the
        // text in place.
        answer->answered = true;
    };
}

}  // namespace

void JsonLoader::LoadCallbacks::Progress(float value) const {
    // Calling an empty std::function throws, so each of the three reports tests its callback
    // first.
    if (progress)
        progress(value);
}

void JsonLoader::LoadCallbacks::Complete(std::shared_ptr<StoryData> story) const {
    if (complete)
        complete(std::move(story));
}

void JsonLoader::LoadCallbacks::Error(std::string message) const {
    if (error)
        error(std::move(message));
}

Routine JsonLoader::LoadStoryDataAsync(std::string storyPath, bool useCache) {
    // Taken now: a load started later with callbacks of its own must not receive this load's document.
    const LoadCallbacks callbacks{OnLoadProgress, OnLoadComplete, OnLoadError};
    // Frames pass before the story is cached, and the loader may be destroyed meanwhile, since the
    // routine runs on the caller's component. The handle is tested before the cache is touched.
    const Handle<JsonLoader> self(this);
    if (storyPath.empty()) {
        callbacks.Error("故事数据路径为空");
        co_return;
    }
    if (useCache) {
        if (const auto cached = storyDataCache.find(storyPath); cached != storyDataCache.end()) {
            // A cached story completes at once, with no progress report before or after it.
            callbacks.Complete(cached->second);
            co_return;
        }
    }
    callbacks.Progress(0);

    auto text = std::make_shared<std::string>();
    // A failure to get the text is only logged here. It reaches the caller as a completed load
    // with an empty story, not through the error callback.
    Routine loadText = LoadJsonContentAsync(
        storyPath, [text](std::string content) { *text = std::move(content); },
        [](std::string error) {
            LogManager::LogWarning("【JSON加载-异步】配置加载失败将使用空StoryData兜底: " + error, LogTag::StoryPlayer);
        });
    co_await loadText;

    if (!text->empty()) {
        callbacks.Progress(0.3f);
        auto parsed = std::make_shared<std::shared_ptr<StoryData>>();
        Routine parse = ParseWithProgress(*text, callbacks.progress,
                                          [parsed](std::shared_ptr<StoryData> story) { *parsed = std::move(story); });
        co_await parse;
        // Null stands for text that did not parse and for a JSON null; both are reported as an
        // error.
        if (*parsed) {
            if (useCache && self)
                self->Cache(storyPath, *parsed);
            callbacks.Complete(*parsed);
        } else {
            callbacks.Error("JSON解析失败");
        }
    } else {
        LogManager::LogWarning(
            fmt::format("【JSON加载-异步】无法获取配置: {}，使用空StoryData兜底（逻辑模式，不播放视频）", storyPath),
            LogTag::StoryPlayer);
        // Not cached, as the synchronous load does not cache it either: a later load asks for the text again
        // instead of being handed the stand-in until the game restarts.
        callbacks.Complete(CreateEmptyStoryData());
    }
    // Comes after the result, also after a parse error. A successful parse reports 0, 0.3, 0.3
    // again from the parse routine, 0.9, the story, and then 1.
    callbacks.Progress(1);
}

Routine JsonLoader::LoadJsonContentAsync(std::string storyPath, std::function<void(std::string)> onSuccess,
                                         std::function<void(std::string)> onError) {
    // The references are to the coroutine's own parameters, which live in its frame until it ends,
    // so they stay valid across the waits below.
    auto succeed = [&onSuccess](std::string text) {
        if (onSuccess)
            onSuccess(std::move(text));
    };
    auto fail = [&onError](std::string_view logLine, std::string message) {
        LogManager::LogError(std::string(asyncPrefix) + std::string(logLine), LogTag::StoryPlayer);
        if (onError)
            onError(std::move(message));
    };

    // Tested before the configuration manager is asked for, so a document given as text loads
    // without one.
    if (IsJsonText(storyPath)) {
        succeed(storyPath);
        co_return;
    }
    LogManager::Log(fmt::format("{}开始异步加载，路径: {}，统一通过 ConfigManager", asyncPrefix, storyPath),
                    LogTag::StoryPlayer);
    ConfigManager* configManager = ConfigManager::Instance();
    if (!configManager) {
        fail("✗ ConfigManager 实例不存在: " + storyPath, "ConfigManager 实例不存在，无法加载: " + storyPath);
        co_return;
    }
    if (!configManager->IsInitialized()) {
        fail("✗ ConfigManager 未初始化: " + storyPath, "ConfigManager 未初始化，无法加载: " + storyPath);
        co_return;
    }
    const std::string name = ExtractConfigFileNameFromPath(storyPath).value_or("");
    if (name.empty()) {
        fail("✗ 无法从路径提取配置文件名: " + storyPath, "无效路径: " + storyPath);
        co_return;
    }

    std::string known;
    if (configManager->TryGetConfigFileText(name, known, FallbackPath(storyPath), false)) {
        LogManager::Info(LogTag::StoryPlayer, "{}✓ 通过 ConfigManager 加载成功: {}, 长度: {}", asyncPrefix, name,
                         Engine::CharacterCount(known));
        succeed(std::move(known));
        co_return;
    }

    auto answer = std::make_shared<ConfigAnswer>();
    configManager->LoadConfigFile(name, KeepAnswer(name, answer), std::string());

    float waited = 0;
    // The flag is tested before the first wait, so an answer given during the call above costs no
    // frame. Without an answer, frames of 0.25 s end the loop after eight, when waited reaches 2.
    while (!answer->answered && waited < configAnswerWaitSeconds) {
        co_await NextFrame();
        waited += Time().deltaTime;
    }
    // An answer that comes after the wait changes nothing.
    const std::string text = answer->text;
    // Covers both a wait that ran out and an answer that came back empty.
    if (text.empty()) {
        fail("✗ ConfigManager 无法获取配置: " + name, "无法加载故事数据: " + storyPath);
        co_return;
    }
    succeed(text);
}

// The caller's callback runs after the parse routine has ended, and receives null when the text
// gave no story.
Routine JsonLoader::ParseJsonAsync(std::string jsonContent, CompleteCallback onComplete) {
    auto result = std::make_shared<std::shared_ptr<StoryData>>();
    Routine parse = ParseJsonInBackground(std::move(jsonContent),
                                          [result](std::shared_ptr<StoryData> story) { *result = std::move(story); });
    co_await parse;
    if (onComplete)
        onComplete(*result);
}

Routine JsonLoader::ParseJsonInBackground(std::string jsonContent, CompleteCallback onComplete) {
    // Not a coroutine itself: OnLoadProgress is copied when this is called, so setting it later
    // does not affect the routine returned.
    return ParseWithProgress(std::move(jsonContent), OnLoadProgress, std::move(onComplete));
}

Routine JsonLoader::ParseWithProgress(std::string jsonContent, ProgressCallback progress, CompleteCallback onComplete) {
    // There is no error callback here; a failure is logged and passed on as a null story.
    const LoadCallbacks callbacks{std::move(progress), std::move(onComplete), nullptr};
    callbacks.Progress(0.3f);
    co_await NextFrame();
    // The parse runs in one go within a single frame. The waits around it only let a frame pass
    // after each progress report.
    ParseOutcome outcome = Parse(jsonContent);
    callbacks.Progress(0.9f);
    co_await NextFrame();
    if (!outcome.error.empty()) {
        LogManager::LogError("【JSON加载】JSON解析失败: " + outcome.error, LogTag::StoryPlayer);
        callbacks.Complete(nullptr);
        co_return;
    }
    callbacks.Complete(std::move(outcome.story));
}

}  // namespace Reelplot
