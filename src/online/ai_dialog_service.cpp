#include "online/ai_dialog_service.h"

#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/net/http_call.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "foundation/single_instance.h"

namespace Reelplot {

using namespace Engine;

/// What one run of the decision routine carries from step to step.
struct AIDialogService::DecisionRun {
    NodeRef<ChoiceNode> node;
    std::string sessionId;
    std::string message;
    SuccessCallback onSuccess;
    FailureCallback onFailed;
    bool allowAutoSyncRetry = false;

    ChoiceNode::AIDialogConfig config;
    std::string userId;
    std::optional<LlmRuntimeConfig> llmConfig;
    std::string url;
    HttpResponse response;

    void Fail(const std::string& error) const {
        if (onFailed)
            onFailed(error);
    }
};

AIDialogService* AIDialogService::Instance() {
    return SingleInstance<AIDialogService>::Registered();
}

void AIDialogService::Awake() {
    if (!SingleInstance<AIDialogService>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void AIDialogService::OnDestroy() {
    SingleInstance<AIDialogService>::Unregister(*this);
}

void AIDialogService::Decide(NodeRef<ChoiceNode> node, std::string sessionId, std::string message,
                             SuccessCallback onSuccess, FailureCallback onFailed) {
    StartRoutine(DecideRoutine(std::move(node), std::move(sessionId), std::move(message), std::move(onSuccess),
                               std::move(onFailed), true));
}

ChoiceNode::AIDialogConfig AIDialogService::ResolveConfig(const ChoiceNode& node) {
    if (node.aiDialogConfig.enabled || !node.aiDialogConfig.characterId.empty())
        return node.aiDialogConfig;
    ChoiceNode::AIDialogConfig config;
    config.enabled = node.enableAiDialog;
    config.characterId = node.aiCharacterId;
    config.sceneState = node.aiSceneState;
    config.fallbackNodeId = node.aiFallbackNodeId;
    config.maxTurns = node.aiMaxTurns > 0 ? node.aiMaxTurns : 3;
    config.intentToNodeMap = node.intentToNodeMap;
    config.candidateNodeIds = node.candidateNodeIds;
    return config;
}

Json AIDialogService::BuildPayload(const ChoiceNode::AIDialogConfig& config, const std::string& sessionId,
                                   const std::string& message, const std::string& resolvedUserId) {
    Json candidates = Json::array();
    std::set<std::string> listed;
    const auto addCandidate = [&](const std::string& id) {
        if (!id.empty() && listed.insert(id).second)
            candidates.push_back(id);
    };
    for (const std::string& id : config.candidateNodeIds)
        addCandidate(id);
    Json intents = Json::array();
    for (const ChoiceNode::IntentNodeMapItem& item : config.intentToNodeMap) {
        if (item.intent.empty() || item.nodeId.empty())
            continue;
        addCandidate(item.nodeId);
        intents.push_back({{"intent", item.intent}, {"node_id", item.nodeId}});
    }

    Json context = Json::object();
    context["candidate_next_node_ids"] = std::move(candidates);
    context["intent_to_node_map"] = std::move(intents);
    context["scene_state"] = config.sceneState;
    context["fallback_node_id"] = config.fallbackNodeId;
    Json policy = Json::object();
    policy["llm_mode"] = true;
    policy["enable_memory"] = true;
    policy["return_candidates"] = true;
    policy["max_turns"] = config.maxTurns > 0 ? config.maxTurns : 3;

    Json payload = Json::object();
    payload["user_id"] = resolvedUserId.empty() ? std::string(DefaultUserId) : resolvedUserId;
    payload["session_id"] = sessionId.empty() ? "session_" + NewGuid() : sessionId;
    payload["character_id"] = config.characterId;
    payload["message"] = message;
    payload["context"] = std::move(context);
    payload["policy"] = std::move(policy);
    return payload;
}

Routine AIDialogService::DecideRoutine(NodeRef<ChoiceNode> node, std::string sessionId, std::string message,
                                       SuccessCallback onSuccess, FailureCallback onFailed, bool allowAutoSyncRetry) {
    if (!node) {
        if (onFailed)
            onFailed(std::string(LogPrefix) + " AI对话失败：节点为空");
        co_return;
    }
    auto run = std::make_shared<DecisionRun>(DecisionRun{.node = std::move(node),
                                                         .sessionId = std::move(sessionId),
                                                         .message = std::move(message),
                                                         .onSuccess = std::move(onSuccess),
                                                         .onFailed = std::move(onFailed),
                                                         .allowAutoSyncRetry = allowAutoSyncRetry});
    run->config = ResolveConfig(*run->node);
    run->userId = NormalizeUserIdForHttp(ResolveUserId());
    // Callbacks are named before they are awaited with: a temporary inside `co_await` is not safe with GCC 12.
    LlmConfigCallback keepLlmConfig = [run](std::optional<LlmRuntimeConfig> resolved) {
        run->llmConfig = std::move(resolved);
    };
    co_await ResolveLlmRuntimeConfigFromLocalConfig(std::move(keepLlmConfig));
    if (allowAutoSyncRetry) {
        co_await EnsureLlmConfigPreSynced(run->userId, run->llmConfig);
        co_await EnsureCharacterPreSynced(run->config, run->userId);
    }

    co_await SendDecision(run);
    if (!run->response.IsSuccess()) {
        LogWarning("{} 决策请求失败 code={}, error={}, allowAutoSyncRetry={}", TracePrefix, run->response.responseCode,
                   run->response.error, run->allowAutoSyncRetry);
        LogRawResponseIfNeeded("失败返回", run->response.Text());
        if (run->allowAutoSyncRetry && IsAiCharacterNotFound(run->response.responseCode, run->response.Text()))
            co_await RecoverFromMissingCharacter(run);
        else
            ReportFailedRequest(run);
        co_return;
    }

    const std::string text(run->response.Text());
    LogRawResponseIfNeeded("成功返回", text);
    if (text.empty()) {
        run->Fail(std::string(LogPrefix) + " AI返回为空");
        co_return;
    }
    std::optional<AIDialogDecideResult> result = DecodeAnswer(*run, text);
    if (!result)
        co_return;
    if (ShouldResolveCharacterName(result->characterName, run->config.characterId)) {
        auto resolvedName = std::make_shared<std::string>();
        NameCallback keepName = [resolvedName](const std::string& name) { *resolvedName = name; };
        co_await ResolveCharacterName(run->userId, run->config.characterId, std::move(keepName));
        if (!IsEmptyOrWhiteSpace(*resolvedName))
            result->characterName = *resolvedName;
    }
    LogInfo("{} 决策成功 trace={}, intent={}, nextNodeId={}, speaker={}", TracePrefix, result->trace_id, result->intent,
            result->decision.nextNodeId, result->characterName);
    if (run->onSuccess)
        run->onSuccess(*result);
}

Routine AIDialogService::SendDecision(std::shared_ptr<DecisionRun> run) {
    const Json payload = BuildPayload(run->config, run->sessionId, run->message, run->userId);
    HttpRequest request = MakeRequest(HttpMethod::Post, "/api/ai/dialog/decide", WriteJson(payload), run->userId);
    ApplyLlmHeaders(request, run->llmConfig);
    run->url = request.url;
    LogInfo("{} 发起决策请求 url={}, sessionId={}, userId={}, characterId={}, llmProvider={}, llmModel={}", TracePrefix,
            run->url, payload["session_id"].get<std::string>(), run->userId, run->config.characterId,
            run->llmConfig ? run->llmConfig->provider : std::string(),
            run->llmConfig ? run->llmConfig->model : std::string());
    HttpCall call(std::move(request));
    co_await call;
    run->response = call.Response();
}

std::optional<AIDialogDecideResult> AIDialogService::DecodeAnswer(const DecisionRun& run, std::string_view text) {
    if (IsEmptyOrWhiteSpace(text)) {
        run.Fail(std::string(LogPrefix) + " AI返回格式异常");  // Blanks hold no record.
        return std::nullopt;
    }
    JsonResult<Json> parsed = ParseJson(text);
    // A "success" that cannot be read as a yes or no lets the answer through, as does a text that is no object.
    if (parsed.Ok() && parsed.value.is_null()) {
        run.Fail(std::string(LogPrefix) + " AI返回失败");
        return std::nullopt;
    }
    if (ReadSuccess(text) == false) {
        run.Fail(std::string(LogPrefix) + " AI返回失败");
        return std::nullopt;
    }
    if (!parsed.Ok()) {
        run.Fail(std::string(LogPrefix) + " AI解析失败: " + parsed.error);
        return std::nullopt;
    }
    AIDialogDecideResult result;
    if (const std::string error = ReadRecord(parsed.value, result, JsonReading::Strict); !error.empty()) {
        run.Fail(std::string(LogPrefix) + " AI解析失败: " + error);
        return std::nullopt;
    }
    return result;
}

Routine AIDialogService::RecoverFromMissingCharacter(std::shared_ptr<DecisionRun> run) {
    LogWarning("{} 命中 AI character not found，开始自动补同步 characterId={}, userId={}", TracePrefix,
               run->config.characterId, run->userId);
    auto written = std::make_shared<bool>(false);
    auto reason = std::make_shared<std::string>();
    CompletionCallback keepWritten = [written](bool succeeded) { *written = succeeded; };
    FailureCallback keepReason = [reason](const std::string& failure) { *reason = failure; };
    co_await UpsertCharacter(run->config, run->userId, std::move(keepWritten), std::move(keepReason));
    if (!*written) {
        const std::string shown = reason->empty() ? std::string("未知错误") : *reason;
        LogError("{} 自动补同步失败 reason={}", TracePrefix, shown);
        run->Fail(std::string(LogPrefix) + " AI角色缺失，自动补同步失败: " + shown);
        co_return;
    }
    LogInfo("{} 自动补同步成功，开始重试决策一次 sessionId={}", TracePrefix, run->sessionId);
    auto retried = std::make_shared<std::optional<AIDialogDecideResult>>();
    auto retryFailure = std::make_shared<std::string>();
    SuccessCallback keepResult = [retried](const AIDialogDecideResult& result) { *retried = result; };
    FailureCallback keepFailure = [retryFailure](const std::string& failure) { *retryFailure = failure; };
    co_await DecideRoutine(run->node, run->sessionId, run->message, std::move(keepResult), std::move(keepFailure),
                           false);
    if (*retried) {
        LogInfo("{} 自动补同步后重试成功 nextNodeId={}, intent={}", TracePrefix, (*retried)->decision.nextNodeId,
                (*retried)->intent);
        if (run->onSuccess)
            run->onSuccess(**retried);
    } else if (!retryFailure->empty()) {
        run->Fail(*retryFailure);
    } else {
        ReportFailedRequest(run);
    }
}

void AIDialogService::ReportFailedRequest(const std::shared_ptr<DecisionRun>& run) {
    run->Fail(BuildDecisionFailureText(run->response, run->url));
}

}  // namespace Reelplot
