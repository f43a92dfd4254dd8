// The document "AICharacterConfig" as the AI dialog service reads it: the model setting, the identity values, and
// writing the model setting to the service.

#include "engine/base/log.h"
#include "engine/net/http_call.h"
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "online/ai_dialog_service.h"

#include <initializer_list>
#include <vector>

namespace Reelplot {

using namespace Engine;

namespace {

/// The document has this long to arrive, in game time.
constexpr float documentWaitSeconds = 2;

/// A path of keys from the top-level object, to a value's trimmed text; "" when a step is missing or no object.
std::string ReadPath(const Json& root, std::initializer_list<const char*> keys) {
    // The walk moves a pointer through the caller's document, so no part of the tree is copied on
    // the way. For {"llmConfig", "provider"} it goes from the root to the "llmConfig" object and
    // ends on the "provider" value.
    const Json* value = &root;
    for (const char* key : keys) {
        // This comes before the lookup because a step may land on a string, a number or an array,
        // which has no named members. It also covers a root that is no object.
        if (!value->is_object())
            return {};
        const auto member = value->find(key);
        if (member == value->end())
            return {};
        value = &*member;
    }
    // A JSON null counts as missing. Without this test it would be written out as the text "null"
    // and pass for a real value.
    if (value->is_null())
        return {};
    // A string is taken without its quotes. Other kinds are written as JSON text, so a numeric id
    // 42 gives "42".
    return Trim(value->is_string() ? value->get<std::string>() : WriteJson(*value));
}

// The order of the paths is their priority. Since ReadPath trims, a blank value does not end the
// search: with "gameId" holding two spaces and "runtime"."gameId" holding "g7", the result is
// "g7".
std::string FirstNonEmpty(const Json& root, std::initializer_list<std::initializer_list<const char*>> paths) {
    for (const std::initializer_list<const char*> path : paths)
        if (std::string value = ReadPath(root, path); !value.empty())
            return value;
    return {};
}

}  // namespace

// The result goes into the caller's shared optional. It stays as it was when there is no
// configuration manager, the text is late or blank, or the parse fails, so the caller tests the
// optional and needs no error path.
Routine AIDialogService::ReadCharacterConfig(std::shared_ptr<std::optional<Json>> document) {
    ConfigManager* config = ConfigManager::Instance();
    if (!config)
        co_return;
    // The callback holds its own share of this slot. If the text arrives after the wait has been
    // given up, the write still lands in living storage and is simply not read.
    auto text = std::make_shared<std::optional<std::string>>();
    config->LoadConfigFile(std::string(CharacterConfigName), [text](const std::string& arrived) { *text = arrived; });
    float waited = 0;
    // The text is tested before the first wait, so a callback that runs inside LoadConfigFile
    // costs no frame. Time is added a frame at a time, so the wait can overrun the limit by part
    // of one frame.
    while (!*text && waited < documentWaitSeconds) {
        co_await NextFrame();
        waited += Time().deltaTime;
    }
    if (!*text || IsEmptyOrWhiteSpace(**text))
        co_return;
    JsonResult<Json> parsed = ParseJson(**text);
    if (parsed.Ok())
        *document = std::move(parsed.value);
}

// The callback, when given, gets a result on each path: an empty optional when the document is
// missing, is no object or names no provider. A caller can therefore wait for it without a time
// limit of its own for these cases.
Routine AIDialogService::ResolveLlmRuntimeConfigFromLocalConfig(LlmConfigCallback onResolved) {
    auto document = std::make_shared<std::optional<Json>>();
    co_await ReadCharacterConfig(document);
    std::optional<LlmRuntimeConfig> resolved;
    if (*document && (*document)->is_object()) {
        const Json& root = **document;
        // The identity values are taken before the provider is looked at, so a document without
        // "llmConfig" still supplies them.
        ApplyRuntimeIdentityFromConfig(root);
        const std::string provider = NormalizeLlmProvider(ReadPath(root, {"llmConfig", "provider"}));
        if (!provider.empty()) {
            std::string model = ReadPath(root, {"llmConfig", "model"});
            // The default follows the normalized provider name: "Qwen" becomes "dashscope" and
            // gets "qwen-max", while "zhipu" becomes "glm" and gets "glm-4.7-flash". The second
            // default also serves the providers that NormalizeLlmProvider passes through unmapped.
            if (model.empty())
                model = EqualsIgnoreCase(provider, "dashscope") ? "qwen-max" : "glm-4.7-flash";
            else
                model = NormalizeModelForProvider(provider, model);
            resolved = LlmRuntimeConfig{.provider = provider, .model = model};
        }
    }
    if (onResolved)
        onResolved(std::move(resolved));
}

// Each row pairs a cache entry with the spellings accepted for it, best first. All four texts are
// read before the first entry changes.
void AIDialogService::ApplyRuntimeIdentityFromConfig(const Json& root) {
    const std::pair<CachedIdentityValue*, std::string> found[] = {
        {&cachedRuntimeGameId,
         FirstNonEmpty(
             root, {{"gameId"}, {"game_id"}, {"runtime", "gameId"}, {"runtime", "game_id"}, {"project", "gameId"}})},
        {&cachedRuntimeProjectId, FirstNonEmpty(root, {{"projectId"},
                                                       {"project_id"},
                                                       {"runtime", "projectId"},
                                                       {"runtime", "project_id"},
                                                       {"project", "projectId"},
                                                       {"project", "id"}})},
        {&cachedRuntimeAppId, FirstNonEmpty(root, {{"appId"},
                                                   {"app_id"},
                                                   {"runtime", "appId"},
                                                   {"runtime", "app_id"},
                                                   {"platform", "appId"},
                                                   {"platform", "packageName"},
                                                   {"platform", "enginePackageName"}})},
        {&cachedRuntimeProjectUniKey, FirstNonEmpty(root, {{"projectUniKey"},
                                                           {"project_unikey"},
                                                           {"unikey"},
                                                           {"runtime", "projectUniKey"},
                                                           {"runtime", "project_unikey"},
                                                           {"runtime", "unikey"},
                                                           {"project", "projectUniKey"}})},
    };
    // One reading of the clock stamps all four entries, so they share the same age.
    const auto now = static_cast<float>(RealtimeSinceStartup());
    for (const auto& [cached, value] : found) {
        // The document's values hold until it is read again, however long a request of the decision takes.
        if (!value.empty())
            *cached = {.value = value, .at = now, .fromDocument = true};
        // When the document lacks a value, the entry keeps its old text and origin but gets a new
        // stamp. A text that came from a live source is then served for a further full lifetime; a
        // blank one is resolved again whatever its stamp.
        cached->at = now;
    }
}

// Aliases fold to one lower-case name, so " ChatGLM " gives "glm". This keeps the default model
// and the pre-sync key the same for each spelling. An unknown name comes back trimmed and
// lower-cased, a blank one as "".
std::string AIDialogService::NormalizeLlmProvider(std::string_view provider) {
    if (IsEmptyOrWhiteSpace(provider))
        return {};
    const std::string lowered = ToLower(Trim(provider));
    if (lowered == "chatglm" || lowered == "zhipu")
        return "glm";
    if (lowered == "qwen")
        return "dashscope";
    return lowered;
}

std::string AIDialogService::NormalizeModelForProvider(std::string_view provider, std::string_view model) {
    static_cast<void>(provider);  // Every provider takes its model as written.
    return Trim(model);
}

// Writes the setting to the service once for each combination of user, provider and model. The
// parameters are taken by value because the routine suspends, and a reference could outlive the
// caller's object.
Routine AIDialogService::EnsureLlmConfigPreSynced(std::string normalizedUserId,
                                                  std::optional<LlmRuntimeConfig> llmConfig) {
    if (IsEmptyOrWhiteSpace(normalizedUserId) || !llmConfig)
        co_return;
    if (IsEmptyOrWhiteSpace(llmConfig->provider) || IsEmptyOrWhiteSpace(llmConfig->model)) {
        LogWarning("{} 跳过LLM预同步：本地 llmConfig 缺少 provider 或 model provider={}, model={}", TracePrefix,
                   llmConfig->provider, llmConfig->model);
        co_return;
    }
    // For user "u1" the key reads "u1::glm::glm-4.7-flash". A change in any of the three parts
    // makes a new key and so a new write.
    const std::string key = normalizedUserId + "::" + llmConfig->provider + "::" + llmConfig->model;
    if (preSyncedLlmConfigKeys.contains(key))
        co_return;
    // Both slots are shared with the callbacks, which fill them while this routine is suspended.
    auto failure = std::make_shared<std::string>();
    auto succeeded = std::make_shared<bool>(false);
    // Callbacks are named before they are awaited with: a temporary inside `co_await` is not safe with GCC 12.
    CompletionCallback keepSucceeded = [succeeded](bool done) { *succeeded = done; };
    FailureCallback keepFailure = [failure](const std::string& reason) { *failure = reason; };
    co_await UpsertLlmConfig(normalizedUserId, llmConfig, std::move(keepSucceeded), std::move(keepFailure));
    if (*succeeded) {
        // The key is remembered only after a success, so a failed write is tried again on the next
        // call.
        preSyncedLlmConfigKeys.insert(key);
        LogInfo("{} 预同步LLM配置成功 userId={}, provider={}, model={}", TracePrefix, normalizedUserId,
                llmConfig->provider, llmConfig->model);
    } else {
        LogWarning("{} 预同步LLM配置失败 userId={}, reason={}", TracePrefix, normalizedUserId, *failure);
    }
}

// On failure the reason goes to onFailed first and onCompleted(false) follows; on success only
// onCompleted(true) is called. Either callback may be empty.
Routine AIDialogService::UpsertLlmConfig(std::string normalizedUserId, std::optional<LlmRuntimeConfig> llmConfig,
                                         CompletionCallback onCompleted, FailureCallback onFailed) {
    if (!llmConfig) {
        if (onFailed)
            onFailed("llmConfig 为空");
        if (onCompleted)
            onCompleted(false);
        co_return;
    }
    Json body = Json::object();
    body["provider"] = llmConfig->provider;
    body["model"] = llmConfig->model;
    HttpRequest request = MakeRequest(HttpMethod::Post, "/api/ai/llm-config", WriteJson(body), normalizedUserId);
    ApplyLlmHeaders(request, llmConfig);
    // The address is copied before the request is moved into the call, because the failure text
    // below still needs it.
    const std::string url = request.url;
    HttpCall call(std::move(request));
    co_await call;
    const HttpResponse& response = call.Response();
    if (response.IsSuccess()) {
        if (onCompleted)
            onCompleted(true);
        co_return;
    }
    LogRawResponseIfNeeded("llm-config失败返回", response.Text());
    if (onFailed)
        onFailed(FormatAiHttpSyncFailure(response, url));
    if (onCompleted)
        onCompleted(false);
}

}  // namespace Reelplot
