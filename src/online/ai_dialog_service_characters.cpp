// The characters that the AI dialog service keeps per user: writing the choice's character, and looking up a
// speaker's display name on the service and in "AICharacterConfig".

#include "engine/base/log.h"
#include "engine/net/http_call.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "online/ai_dialog_service.h"

namespace Reelplot {

using namespace Engine;

namespace {

constexpr std::string_view charactersPath = "/api/ai/characters";

/// "success" as a yes or no; none when it cannot be read as one.
std::optional<bool> SuccessValue(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string text = Trim(value.get<std::string>());
        if (EqualsIgnoreCase(text, "true"))
            return true;
        if (EqualsIgnoreCase(text, "false"))
            return false;
    }
    return std::nullopt;
}

/// A character object's id: "character_id", or "id" when that key is absent.
std::string CharacterIdOf(const Json& item) {
    const auto id = item.find("character_id");
    const Json* value = id != item.end() ? &*id : nullptr;
    if (!value)
        if (const auto fallback = item.find("id"); fallback != item.end())
            value = &*fallback;
    if (!value || value->is_null())
        return {};
    return value->is_string() ? value->get<std::string>() : WriteJson(*value);
}

std::string NameOf(const Json& item) {
    const auto name = item.find("name");
    if (name == item.end() || name->is_null())
        return {};
    return Trim(name->is_string() ? name->get<std::string>() : WriteJson(*name));
}

}  // namespace

std::optional<bool> AIDialogService::ReadSuccess(std::string_view text) {
    JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok() || !parsed.value.is_object())
        return std::nullopt;
    const auto success = parsed.value.find("success");
    if (success == parsed.value.end())
        return false;
    return SuccessValue(*success);
}

bool AIDialogService::IsGenericCharacterName(std::string_view name, std::string_view characterId) {
    const std::string trimmed = Trim(name);
    if (trimmed.empty() || EqualsIgnoreCase(trimmed, "AI角色") || EqualsIgnoreCase(trimmed, "AI"))
        return true;
    const std::string id = Trim(characterId);
    return !id.empty() && EqualsIgnoreCase(trimmed, id);
}

bool AIDialogService::ShouldResolveCharacterName(std::string_view currentName, std::string_view characterId) {
    if (IsEmptyOrWhiteSpace(characterId))
        return false;
    return IsGenericCharacterName(currentName, characterId);
}

Routine AIDialogService::EnsureCharacterPreSynced(ChoiceNode::AIDialogConfig config, std::string normalizedUserId) {
    const std::string characterId = Trim(config.characterId);
    if (characterId.empty() || IsEmptyOrWhiteSpace(normalizedUserId))
        co_return;
    const std::string key = normalizedUserId + "::" + characterId;
    if (preSyncedCharacterKeys.contains(key))
        co_return;
    auto failure = std::make_shared<std::string>();
    auto succeeded = std::make_shared<bool>(false);
    // Callbacks are named before they are awaited with: a temporary inside `co_await` is not safe with GCC 12.
    CompletionCallback keepSucceeded = [succeeded](bool done) { *succeeded = done; };
    FailureCallback keepFailure = [failure](const std::string& reason) { *failure = reason; };
    co_await UpsertCharacter(config, normalizedUserId, std::move(keepSucceeded), std::move(keepFailure));
    if (*succeeded) {
        preSyncedCharacterKeys.insert(key);
        LogInfo("{} 预同步角色成功 syncKey={}", TracePrefix, key);
    } else {
        LogWarning("{} 预同步角色失败 syncKey={}, reason={}", TracePrefix, key, *failure);
    }
}

Routine AIDialogService::UpsertCharacter(ChoiceNode::AIDialogConfig config, std::string normalizedUserId,
                                         CompletionCallback onCompleted, FailureCallback onFailed) {
    const auto fail = [&onCompleted, &onFailed](const std::string& reason) {
        if (onFailed)
            onFailed(reason);
        if (onCompleted)
            onCompleted(false);
    };
    auto llmConfig = std::make_shared<std::optional<LlmRuntimeConfig>>();
    LlmConfigCallback keepLlmConfig = [llmConfig](std::optional<LlmRuntimeConfig> resolved) {
        *llmConfig = std::move(resolved);
    };
    co_await ResolveLlmRuntimeConfigFromLocalConfig(std::move(keepLlmConfig));
    const std::string characterId = Trim(config.characterId);
    if (characterId.empty()) {
        fail("缺少 character_id");
        co_return;
    }
    auto resolvedName = std::make_shared<std::string>();
    NameCallback keepName = [resolvedName](const std::string& name) { *resolvedName = name; };
    co_await ResolveCharacterName(normalizedUserId, characterId, std::move(keepName));
    const std::string name = IsEmptyOrWhiteSpace(*resolvedName) ? std::string("AI角色") : Trim(*resolvedName);

    Json body = Json::object();
    body["character_id"] = characterId;
    body["name"] = name;
    body["kind"] = "custom";
    body["description"] = "Auto synced by engine AI dialog fallback";
    body["personality"] = config.sceneState;
    body["prompt_template"] = "";
    body["tags"] = Json::array({"engine_auto_sync"});
    body["status"] = "active";
    HttpRequest request = MakeRequest(HttpMethod::Post, charactersPath, WriteJson(body), normalizedUserId);
    ApplyLlmHeaders(request, *llmConfig);
    const std::string url = request.url;
    LogInfo("{} 发起角色补同步 url={}, userId={}, characterId={}, upsertName={}", TracePrefix, url, normalizedUserId,
            characterId, name);
    HttpCall call(std::move(request));
    co_await call;
    const HttpResponse& response = call.Response();
    if (!response.IsSuccess()) {
        LogRawResponseIfNeeded("characters-upsert失败返回", response.Text());
        fail(FormatAiHttpSyncFailure(response, url));
        co_return;
    }
    // An empty body, or one whose "success" cannot be read, counts as written.
    if (!response.Text().empty() && ReadSuccess(response.Text()) == false) {
        fail("角色补同步返回失败");
        co_return;
    }
    if (onCompleted)
        onCompleted(true);
}

/// What the service answered of a character's name: `answered` ends the lookup with `name`, empty when no name
/// is to be used; otherwise the local document is asked next.
struct AIDialogService::CharacterNameLookup {
    bool answered = false;
    std::string name;
};

Routine AIDialogService::ResolveCharacterName(std::string normalizedUserId, std::string characterId,
                                              NameCallback onResolved) {
    const auto resolve = [&onResolved](const std::string& name) {
        if (onResolved)
            onResolved(name);
    };
    if (IsEmptyOrWhiteSpace(characterId)) {
        LogInfo("{} 角色名反查跳过：characterId为空", TracePrefix);
        resolve({});
        co_return;
    }
    const std::string key = Trim(characterId);
    if (const std::optional<std::string> cached = CachedCharacterName(key)) {
        resolve(*cached);
        co_return;
    }
    auto lookup = std::make_shared<CharacterNameLookup>();
    co_await LookUpCharacterNameOnService(normalizedUserId, key, lookup);
    if (lookup->answered) {
        resolve(lookup->name);
        co_return;
    }

    auto fromDocument = std::make_shared<std::string>();
    NameCallback keepName = [fromDocument](const std::string& name) { *fromDocument = name; };
    co_await ResolveCharacterNameFromLocalConfig(key, std::move(keepName));
    resolve(AcceptDocumentCharacterName(key, Trim(*fromDocument)));
}

std::optional<std::string> AIDialogService::CachedCharacterName(const std::string& key) {
    const auto cached = characterNameCache.find(key);
    if (cached == characterNameCache.end())
        return std::nullopt;
    if (!IsGenericCharacterName(cached->second, key)) {
        LogInfo("{} 角色名反查命中缓存 characterId={}, name={}", TracePrefix, key, cached->second);
        return cached->second;
    }
    LogWarning("{} 角色名缓存命中占位名，继续反查 characterId={}, cached={}", TracePrefix, key, cached->second);
    characterNameCache.erase(cached);
    return std::nullopt;
}

Routine AIDialogService::LookUpCharacterNameOnService(std::string normalizedUserId, std::string key,
                                                      std::shared_ptr<CharacterNameLookup> lookup) {
    HttpRequest request = MakeRequest(HttpMethod::Get, charactersPath, {}, normalizedUserId);
    const std::string url = request.url;
    LogInfo("{} 角色名反查请求 url={}, userId={}, characterId={}", TracePrefix, url, normalizedUserId, key);
    HttpCall call(std::move(request));
    co_await call;
    const HttpResponse& response = call.Response();
    if (!response.IsSuccess()) {
        LogRawResponseIfNeeded("characters-GET失败返回", response.Text());
        LogWarning("{} 角色名反查失败 {}", TracePrefix, FormatAiHttpSyncFailure(response, url));
        lookup->answered = true;
        co_return;
    }
    if (IsEmptyOrWhiteSpace(response.Text())) {
        LogWarning("{} 角色名反查返回空响应", TracePrefix);
        lookup->answered = true;
        co_return;
    }
    JsonResult<Json> parsed = ParseJson(response.Text());
    if (!parsed.Ok() || !parsed.value.is_object()) {
        LogWarning("{} 角色名反查解析失败", TracePrefix);
        co_return;
    }
    const auto items = parsed.value.find("items");
    if (items == parsed.value.end() || !items->is_array()) {
        lookup->answered = true;
        co_return;
    }
    for (const Json& item : *items) {
        if (!item.is_object() || !EqualsIgnoreCase(CharacterIdOf(item), key))
            continue;
        const std::string name = NameOf(item);
        if (!IsGenericCharacterName(name, key)) {
            characterNameCache[key] = name;
            LogInfo("{} 角色名反查成功 characterId={}, name={}", TracePrefix, key, name);
            lookup->answered = true;
            lookup->name = name;
            co_return;
        }
        if (!name.empty())
            LogWarning("{} 角色名反查命中占位名，继续本地配置反查 characterId={}, name={}", TracePrefix, key, name);
    }
    LogWarning("{} 角色名反查未匹配到角色 characterId={}", TracePrefix, key);
}

/// The name the local document gives, kept in the cache; empty when it gives none or only a placeholder.
std::string AIDialogService::AcceptDocumentCharacterName(const std::string& key, const std::string& name) {
    if (name.empty()) {
        LogWarning("{} 角色名反查失败，回退默认显示 characterId={}", TracePrefix, key);
        return {};
    }
    if (IsGenericCharacterName(name, key)) {
        LogInfo("{} 本地配置命中占位名，放弃使用 characterId={}, name={}", TracePrefix, key, name);
        LogWarning("{} 角色名反查失败，回退默认显示 characterId={}", TracePrefix, key);
        return {};
    }
    characterNameCache[key] = name;
    LogInfo("{} 角色名本地配置反查成功 characterId={}, name={}", TracePrefix, key, name);
    return name;
}

Routine AIDialogService::ResolveCharacterNameFromLocalConfig(std::string characterId, NameCallback onResolved) {
    std::string found;
    if (!IsEmptyOrWhiteSpace(characterId) && ConfigManager::Instance()) {
        auto document = std::make_shared<std::optional<Json>>();
        co_await ReadCharacterConfig(document);
        const Json* list = nullptr;
        if (*document && (*document)->is_array())
            list = &**document;
        else if (*document && (*document)->is_object())
            if (const auto items = (*document)->find("items"); items != (*document)->end() && items->is_array())
                list = &*items;
        if (list)
            for (const Json& item : *list)
                if (item.is_object() && EqualsIgnoreCase(CharacterIdOf(item), characterId))
                    if (std::string name = NameOf(item); !name.empty()) {
                        found = std::move(name);
                        break;
                    }
    }
    if (onResolved)
        onResolved(found);
}

}  // namespace Reelplot
