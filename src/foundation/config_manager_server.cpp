/*
 * Fetches the main configuration and named JSON documents over HTTP and falls back to local copies
 * when requests fail. Named loads share one table keyed by normalized name: EnqueueConfigLoad adds
 * or joins an entry, ProcessQueuedConfigLoad finds the text, and DeliverQueuedConfigLoad removes
 * the entry before calling its handlers. The main document goes from LoadConfigFromServer to
 * ApplyServerConfig, which on success can also start the preload of the mapped documents. Queue
 * routines wait a limited time for isInitialized, which the main load leaves true whether it
 * succeeds or runs out of tries. Coroutines hand results back through shared objects that both
 * sides keep alive.
 */
#include "engine/net/http_call.h"
#include "engine/net/url.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

constexpr int serverTries = 3;
constexpr float serverRetrySeconds = 3;
constexpr float queueWaitForInitialization = 2;
// Seconds to wait after each empty attempt, indexed by attempt number, so it needs at least
// serverTries entries. The first retry follows at once, the second after 0.15 s, and 0.3 s pass
// before the last local lookup.
constexpr float attemptWaits[] = {0, 0.15f, 0.3f};
constexpr float preloadPauseSeconds = 0.1f;

}  // namespace

// Each parameter looks for a '?' in the URL built so far, so either one can come first. With
// project "demo" and document "shop", a plain serverUrl gains "?project=demo&file=shop.json"; one
// that already has a query gains "&project=demo&file=shop.json". Without a document name no file
// parameter is sent.
std::string ConfigManager::RequestUrl(const std::optional<std::string>& documentName) {
    std::string url = serverUrl;
    if (!ProjectName().empty()) {
        url += url.find('?') != std::string::npos ? "&" : "?";
        url += "project=" + EscapeDataString(ProjectName());
    }
    if (documentName) {
        url += url.find('?') != std::string::npos ? "&" : "?";
        url += "file=" + EscapeDataString(*documentName) + ".json";
    }
    return url;
}

// The timeout is rounded to whole seconds, halves going to the even number, and a negative setting
// becomes 0: 2.5 gives 2 and 3.5 gives 4.
HttpRequest ConfigManager::ServerRequest(const std::optional<std::string>& documentName) {
    HttpRequest request = HttpRequest::Get(RequestUrl(documentName));
    request.timeoutSeconds = static_cast<float>(std::max(0.0f, RoundHalfToEven(timeoutSeconds)));
    return request;
}

// Makes up to three tries for the main document. A response that arrives but is rejected by
// ApplyServerConfig uses up a try just as a failed request does.
Routine ConfigManager::LoadConfigFromServer() {
    const std::optional<std::string> document =
        configFileName.empty() ? std::nullopt : std::optional<std::string>(configFileName);
    int failures = 0;
    while (failures < serverTries) {
        HttpCall call(ServerRequest(document));
        co_await UntilDone(call);
        const HttpResponse& response = call.Response();
        if (response.IsSuccess()) {
            if (ApplyServerConfig(response.Text()))
                co_return;
        } else {
            LogManager::Warning(LogTag::Network, "【在线配置-engine】服务器配置加载失败，将重试: {}", response.error);
            LogManager::Warning(LogTag::Network, "【在线配置-engine】响应代码: {}, 错误: {}", response.responseCode,
                                response.error);
        }
        // The pause comes between tries and not after the last one, so three failures cost two
        // pauses, 6 seconds in all, besides the requests themselves.
        if (++failures < serverTries)
            co_await WaitSeconds(serverRetrySeconds);
    }
    LogManager::Warning(LogTag::Network, "【在线配置】服务器配置加载失败，已达到最大重试次数（{}次），已使用本地配置",
                        serverTries);
    // Giving up still has to raise the flag, or each queued load would sit out its full wait for
    // initialization.
    if (!isInitialized) {
        isInitialized = true;
        LogManager::Log("【ConfigManager】LoadConfigFromServer -> 服务器配置失败，确保 isInitialized 为 true",
                        LogTag::Network);
    }
}

// An empty or blank answer is a failed try like bad JSON: it must not replace the main document or its stored copy.
bool ConfigManager::ApplyServerConfig(std::string_view body) {
    if (IsEmptyOrWhiteSpace(body)) {
        LogManager::LogError("【在线配置】服务器返回的JSON解析失败: 响应内容为空", LogTag::Network);
        return false;
    }
    // The answer is parsed into a new object, so a parse error leaves the current configuration
    // untouched.
    auto config = std::make_shared<DynamicConfig>();
    if (std::string error = config->LoadFromJson(body); !error.empty()) {
        LogManager::Error(LogTag::Network, "【在线配置】服务器返回的JSON解析失败: {}", error);
        return false;
    }
    ApplyConfig(config);
    // Saved after the parse has succeeded, so that a broken answer cannot overwrite the stored
    // copy.
    SaveServerConfigToLocal(std::string(body));
    if (isInitialized) {
        LogManager::Log("【ConfigManager】LoadConfigFromServer -> 服务器配置加载成功并覆盖本地配置", LogTag::Network);
    } else {
        isInitialized = true;
        LogManager::Log("【ConfigManager】LoadConfigFromServer -> 服务器配置加载成功，isInitialized 设置为 true",
                        LogTag::Network);
    }
    MaybeStartPreloadMappedConfigFiles();
    return true;
}

// The strings are taken by value because the routine outlives the statement that starts it, and a
// reference could dangle after a suspension. A successful but empty answer ends here with empty
// text and fromServer true, without a local lookup; ProcessQueuedConfigLoad treats it as a failed
// attempt because it checks the text alone.
Routine ConfigManager::LoadConfigFileRoutine(std::string name, std::string fallbackResourcePath,
                                             std::shared_ptr<LoadOutcome> outcome) {
    if (!forceUseLocalConfig) {
        HttpCall call(ServerRequest(name));
        co_await UntilDone(call);
        const HttpResponse& response = call.Response();
        if (response.IsSuccess()) {
            const std::string text(response.Text());
            if (!text.empty())
                SaveConfigFileToLocal(name, text);
            MarkConfigFileAsLoaded(name, !text.empty());
            *outcome = {text, true};
            co_return;
        }
        LogManager::Warning(LogTag::Network, "【在线配置-engine】从服务器加载配置文件失败 {}: {}，尝试从本地加载", name,
                            response.error);
    }
    const std::string text = LoadConfigFileFromLocal(name, fallbackResourcePath).value_or("");
    MarkConfigFileAsLoaded(name, !text.empty());
    *outcome = {text, false};
}

void ConfigManager::LoadConfigFile(const std::string& name, ConfigTextCallback callback) {
    if (name.empty()) {
        LogManager::LogError("【在线配置-engine】配置文件名称不能为空", LogTag::Network);
        if (callback)
            callback({});
        return;
    }
    EnqueueConfigLoad(name, std::move(callback), {}, {});
}

void ConfigManager::LoadConfigFile(const std::string& name, ConfigTextSourceCallback callback,
                                   const std::string& fallbackResourcePath) {
    if (name.empty()) {
        LogManager::LogError("【在线配置-engine】配置文件名称不能为空", LogTag::Network);
        if (callback)
            callback({}, false);
        return;
    }
    EnqueueConfigLoad(name, {}, std::move(callback), fallbackResourcePath);
}

// Names that normalize alike share one load, so several callers cost one series of requests.
// Either callback may be empty, and each one given is called once when the load is delivered.
void ConfigManager::EnqueueConfigLoad(const std::string& name, ConfigTextCallback callback,
                                      ConfigTextSourceCallback callbackWithSource,
                                      const std::string& fallbackResourcePath) {
    const std::string normalized = NormalizeConfigFileName(name);
    if (normalized.empty()) {
        if (callback)
            callback({});
        if (callbackWithSource)
            callbackWithSource({}, false);
        return;
    }
    // Joining keeps the name spelling of the first caller, while the latest non-empty fallback
    // path replaces the earlier one.
    if (const auto found = pendingConfigLoadRequests.find(normalized); found != pendingConfigLoadRequests.end()) {
        PendingConfigLoadRequest& pending = *found->second;
        if (callback)
            pending.plainCallbacks.push_back(std::move(callback));
        if (callbackWithSource)
            pending.sourceCallbacks.push_back(std::move(callbackWithSource));
        if (!fallbackResourcePath.empty())
            pending.fallbackResourcePath = fallbackResourcePath;
        return;
    }
    auto pending = std::make_shared<PendingConfigLoadRequest>();
    pending->configFileName = name;
    pending->fallbackResourcePath = fallbackResourcePath;
    if (callback)
        pending->plainCallbacks.push_back(std::move(callback));
    if (callbackWithSource)
        pending->sourceCallbacks.push_back(std::move(callbackWithSource));
    // The entry must be in the table before the routine starts, because ProcessQueuedConfigLoad
    // ends at once when it finds none.
    pendingConfigLoadRequests[normalized] = pending;
    if (Object().ActiveInHierarchy()) {
        StartRoutine(ProcessQueuedConfigLoad(normalized));
        return;
    }
    // An inactive manager runs no routines; its local copies still answer, so that no handler waits forever.
    std::string text;
    TryGetConfigFileText(name, text, fallbackResourcePath, false);
    DeliverQueuedConfigLoad(normalized, text, false);
}

// Looks locally first and turns to the server when that gives no text, so a document with a local
// copy is delivered with fromServer false and no request.
Routine ConfigManager::ProcessQueuedConfigLoad(std::string normalizedName) {
    if (!pendingConfigLoadRequests.contains(normalizedName))
        co_return;
    // Gives the main configuration up to 2 seconds of frame time to arrive, then goes on without
    // it.
    for (float waited = 0; !isInitialized && waited < queueWaitForInitialization; waited += Time().deltaTime)
        co_await NextFrame();

    // Looked up afresh after each suspension, since the table can change while the routine sleeps;
    // an iterator or pointer kept across a co_await might no longer be valid.
    const auto request = [this, &normalizedName] {
        const auto found = pendingConfigLoadRequests.find(normalizedName);
        return found == pendingConfigLoadRequests.end() ? nullptr : found->second;
    };
    if (!request())
        co_return;
    const std::string name = request()->configFileName;

    std::string text;
    bool fromServer = false;
    if (!TryGetConfigFileText(name, text, request()->fallbackResourcePath, false) || text.empty()) {
        text.clear();
        for (int attempt = 0; attempt < serverTries; ++attempt) {
            // Read again for each attempt, because a caller that joined during the wait may have
            // supplied a different fallback path.
            const std::string fallback = request() ? request()->fallbackResourcePath : std::string();
            auto outcome = std::make_shared<LoadOutcome>();
            co_await LoadConfigFileRoutine(name, fallback, outcome);
            if (!outcome->text.empty()) {
                text = outcome->text;
                fromServer = outcome->fromServer;
                break;
            }
            if (attemptWaits[attempt] > 0)
                co_await WaitSeconds(attemptWaits[attempt]);
        }
        // One more local lookup after the failed attempts, as a copy may have been stored or a new
        // fallback path given in the meantime.
        if (text.empty()) {
            const std::string fallback = request() ? request()->fallbackResourcePath : std::string();
            TryGetConfigFileText(name, text, fallback, false);
        }
    }
    DeliverQueuedConfigLoad(normalizedName, text, fromServer);
}

void ConfigManager::DeliverQueuedConfigLoad(const std::string& normalizedName, const std::string& text,
                                            bool fromServer) {
    const auto found = pendingConfigLoadRequests.find(normalizedName);
    if (found == pendingConfigLoadRequests.end())
        return;
    const std::shared_ptr<PendingConfigLoadRequest> request = found->second;
    // Erased before the handlers run, so a handler that asks for the same document opens a new
    // entry instead of joining a finished one. The shared pointer above keeps the callback lists
    // alive during the loops.
    pendingConfigLoadRequests.erase(found);
    for (const ConfigTextCallback& callback : request->plainCallbacks)
        callback(text);
    for (const ConfigTextSourceCallback& callback : request->sourceCallbacks)
        callback(text, fromServer);
}

void ConfigManager::MaybeStartPreloadMappedConfigFiles() {
    if (preloadConfigFiles)
        StartRoutine(PreloadConfigFiles());
}

// Loads the mapped documents one after another, with a pause after each. The event is raised even
// when no document loaded, with an empty list, but not when no mapping has a name.
Routine ConfigManager::PreloadConfigFiles() {
    // A copy, because the member list could change while this routine is suspended and invalidate
    // the loop.
    const std::vector<ConfigFileMapping> mappings = configFileMappings;
    const bool anyNamed = std::any_of(mappings.begin(), mappings.end(),
                                      [](const ConfigFileMapping& mapping) { return !mapping.configFileName.empty(); });
    if (!anyNamed)
        co_return;
    std::vector<std::string> loaded;
    for (const ConfigFileMapping& mapping : mappings) {
        if (mapping.configFileName.empty())
            continue;
        auto succeeded = std::make_shared<bool>(false);
        co_await PreloadSingleConfigFile(mapping.configFileName, mapping.localConfigPath, succeeded);
        if (*succeeded)
            loaded.push_back(mapping.configFileName);
        else
            LogManager::Warning(LogTag::Network, "【在线配置-engine】预加载失败: {}.json（将使用本地默认配置）",
                                mapping.configFileName);
        co_await WaitSeconds(preloadPauseSeconds);
    }
    OnConfigFilesPreloaded.Raise(loaded);
}

// The caller sets `loaded` to false beforehand, so the early return for an empty name counts as a
// failure.
Routine ConfigManager::PreloadSingleConfigFile(std::string name, std::string fallbackResourcePath,
                                               std::shared_ptr<bool> loaded) {
    if (name.empty())
        co_return;
    if (forceUseLocalConfig) {
        const std::optional<std::string> text = LoadConfigFileFromLocal(name, fallbackResourcePath);
        *loaded = text && !text->empty();
        co_return;
    }
    HttpCall call(ServerRequest(name));
    co_await UntilDone(call);
    const HttpResponse& response = call.Response();
    std::string text;
    if (response.IsSuccess()) {
        text = std::string(response.Text());
        // An empty answer is not stored, so it cannot replace a usable local copy.
        if (!text.empty())
            SaveConfigFileToLocal(name, text);
    } else {
        text = LoadConfigFileFromLocal(name, {}).value_or("");
    }
    MarkConfigFileAsLoaded(name, !text.empty());
    *loaded = !text.empty();
}

// Returns what can be had within this call: a queued load that is delivered at once, otherwise a
// local copy. A load still pending at the return carries on by itself.
bool ConfigManager::TryGetConfigFileTextWithServerLoad(const std::string& name, std::string& jsonText, bool& fromServer,
                                                       const std::string& fallbackResourcePath, int maxWaitMilliseconds,
                                                       bool logWarning) {
    (void)maxWaitMilliseconds;  // The call never holds up the frame to wait for a server answer.
    jsonText.clear();
    fromServer = false;
    if (name.empty()) {
        if (logWarning)
            LogManager::LogWarning("【在线配置-engine】配置文件名称不能为空", LogTag::Network);
        return false;
    }
    const bool loaded = IsConfigFileLoaded(name);
    if (logWarning)
        LogManager::Info(
            LogTag::Network,
            "【在线配置-engine】TryGetConfigFileTextWithServerLoad: {}, 已加载: {}, forceUseLocalConfig: {}, "
            "useServerConfigIfAvailable: {}",
            name, FormatBool(loaded), FormatBool(forceUseLocalConfig), FormatBool(useServerConfigIfAvailable));
    if (!loaded && IsOnline()) {
        // Shared with the handler, which may run after this function has returned. An unset
        // optional means not delivered yet; a set one with empty text means the load failed.
        auto delivered = std::make_shared<std::optional<LoadOutcome>>();
        EnqueueConfigLoad(
            name, {},
            [delivered](const std::string& text, bool server) {
                *delivered = LoadOutcome{text, server};
            },
            fallbackResourcePath);
        if (*delivered && !(*delivered)->text.empty()) {
            jsonText = (*delivered)->text;
            fromServer = (*delivered)->fromServer;
            if (logWarning)
                LogManager::Info(LogTag::Network, "【在线配置-engine】配置文件加载完成: {}, 来源: {}, 等待时间: {}ms",
                                 name, fromServer ? "服务器" : "本地", 0);
            return true;
        }
        if (*delivered && logWarning)
            LogManager::Warning(LogTag::Network, "【在线配置-engine】配置文件加载失败，将使用本地配置: {}", name);
    }
    LogManager::Info(LogTag::Network, "【在线配置-engine】尝试从本地获取配置: {}, fallback路径: {}", name,
                     fallbackResourcePath.empty() ? "无" : fallbackResourcePath);
    if (TryGetConfigFileText(name, jsonText, fallbackResourcePath, false)) {
        const std::optional<std::string> fileName = PersistedCopyName(name);
        // Here fromServer tells that a persisted copy exists under this name, so it can be true
        // although this call got no server answer.
        fromServer = fileName && FindPersistedCopy(*fileName).has_value();
        LogManager::Info(LogTag::Network, "【在线配置-engine】从本地获取配置成功: {}, 来源: {}", name,
                         fromServer ? "持久化缓存" : "本地");
        return true;
    }
    LogManager::Warning(LogTag::Network,
                        "【在线配置-engine】✗ 无法从本地获取配置: {}，包括fallback路径: {}，调用者需要自行处理回退",
                        name, fallbackResourcePath.empty() ? "无" : fallbackResourcePath);
    if (logWarning)
        LogManager::Warning(LogTag::Network, "【在线配置-engine】无法获取配置文件: {}", name);
    return false;
}

}  // namespace Reelplot
