#pragma once

#include "engine/json/json.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/scene/component.h"
#include "online/ai_dialog_decide_result.h"
#include "story/choice_node.h"
#include "story/story_data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Reelplot {

/// The client of the AI dialog service. For an AI choice it sends the line the player typed, with the choice's
/// candidate nodes and intents, and hands back the service's decision: the next node, the reply, its speaker. Before
/// a decision it makes sure that the model setting and the character of the document "AICharacterConfig" exist on
/// the service, once per user and key while the game runs; it writes the character again when the service says it
/// is missing, and looks up a speaker's display name when the answer carries only a placeholder.
///
/// Placed in the scene; the first one is `Instance` and outlives scene loads. Its diagnostic lines go straight to
/// the engine's log.
class AIDialogService : public Component {
public:
    /// The model setting that the document names; the key and secret are never sent.
    struct LlmRuntimeConfig {
        std::string provider;
        std::string model;
        std::string apiKey;
        std::string apiSecret;
    };

    using SuccessCallback = std::function<void(const AIDialogDecideResult& result)>;
    using FailureCallback = std::function<void(const std::string& error)>;
    using LlmConfigCallback = std::function<void(std::optional<LlmRuntimeConfig> config)>;
    using CompletionCallback = std::function<void(bool succeeded)>;
    using NameCallback = std::function<void(const std::string& name)>;

    /// No outside host is built in: without a configured address requests go to this machine.
    static constexpr std::string_view DefaultApiBaseUrl = "https://localhost";
    static constexpr std::string_view DefaultUserId = "engine-player";
    static constexpr std::string_view LogPrefix = "【AI对话调用】";
    static constexpr std::string_view TracePrefix = "【AI对话排查】";
    static constexpr std::string_view HeaderUtf8B64Prefix = "b64:";
    static constexpr std::string_view CharacterConfigName = "AICharacterConfig";

    // ---- Settings (scene values) ----

    /// Empty means `DefaultApiBaseUrl`.
    std::string apiBaseUrl{DefaultApiBaseUrl};
    float timeoutSeconds = 12;
    /// The default counts as not configured: the project name stands in for it.
    std::string userId{DefaultUserId};
    bool enableRawResponseLog = true;
    /// The platform's access token, asked afresh once the cached one is 5 s old. No platform of this build has one,
    /// so it is unset and "Authorization" is never sent.
    std::function<std::string()> platformAuthTokenSource;

    /// The single service, null while none exists.
    static AIDialogService* Instance();

    void Awake() override;
    void OnDestroy() override;

    // ---- Decisions ----

    /// Starts a decision and returns at once. Later exactly one callback is called once, unless the service goes
    /// first: `onSuccess` with the decoded answer, or `onFailed` with a text for the player's toast.
    void Decide(NodeRef<ChoiceNode> node, std::string sessionId, std::string message, SuccessCallback onSuccess,
                FailureCallback onFailed);
    Routine DecideRoutine(NodeRef<ChoiceNode> node, std::string sessionId, std::string message,
                          SuccessCallback onSuccess, FailureCallback onFailed, bool allowAutoSyncRetry);
    static ChoiceNode::AIDialogConfig ResolveConfig(const ChoiceNode& node);
    static Engine::Json BuildPayload(const ChoiceNode::AIDialogConfig& config, const std::string& sessionId,
                                     const std::string& message, const std::string& resolvedUserId);

    // ---- What every request of the service shares ----

    std::string ResolveUserId() const;
    static std::string NormalizeUserIdForHttp(std::string_view rawUserId);
    /// The base address without its trailing "/", followed by `path`.
    std::string ResolveUrl(std::string_view path) const;
    /// Whole seconds, at least 2.
    int ResolveTimeoutSeconds() const;
    /// "Authorization" when there is a token, then the four identity headers that have a value.
    void ApplyPlatformAuthHeader(Engine::HttpRequest& request);
    static void ApplyLlmHeaders(Engine::HttpRequest& request, const std::optional<LlmRuntimeConfig>& llmConfig);
    static std::string EncodeIso88591HeaderValueOrB64(std::string_view value);
    static std::string FormatAiHttpSyncFailure(const Engine::HttpResponse& response, std::string_view url);
    void LogRawResponseIfNeeded(std::string_view stage, std::string_view content) const;

    // ---- Failure texts ----

    static std::string BuildRequestFailedMessage(int responseCode, std::string_view requestError, std::string_view url,
                                                 std::string_view compactBody);
    static bool IsUnsafeInputError(int responseCode, std::string_view body);
    static bool TryBuildFriendlyInputErrorMessage(int responseCode, std::string_view errorBody, std::string& message);
    static bool IsAiCharacterNotFound(int responseCode, std::string_view errorBody);

    // ---- Characters and model settings ----

    /// Reads "AICharacterConfig" and applies its identity values; null without a provider.
    Routine ResolveLlmRuntimeConfigFromLocalConfig(LlmConfigCallback onResolved);
    void ApplyRuntimeIdentityFromConfig(const Engine::Json& root);
    static std::string NormalizeLlmProvider(std::string_view provider);
    static std::string NormalizeModelForProvider(std::string_view provider, std::string_view model);
    Routine EnsureLlmConfigPreSynced(std::string normalizedUserId, std::optional<LlmRuntimeConfig> llmConfig);
    Routine UpsertLlmConfig(std::string normalizedUserId, std::optional<LlmRuntimeConfig> llmConfig,
                            CompletionCallback onCompleted, FailureCallback onFailed);
    Routine EnsureCharacterPreSynced(ChoiceNode::AIDialogConfig config, std::string normalizedUserId);
    /// On failure `onFailed` comes first, then `onCompleted(false)`.
    Routine UpsertCharacter(ChoiceNode::AIDialogConfig config, std::string normalizedUserId,
                            CompletionCallback onCompleted, FailureCallback onFailed);
    /// The display name, or "" when none is found.
    Routine ResolveCharacterName(std::string normalizedUserId, std::string characterId, NameCallback onResolved);
    Routine ResolveCharacterNameFromLocalConfig(std::string characterId, NameCallback onResolved);
    static bool ShouldResolveCharacterName(std::string_view currentName, std::string_view characterId);
    static bool IsGenericCharacterName(std::string_view name, std::string_view characterId);

    // ---- Working state, for the component's lifetime ----

    /// An identity value and when it was resolved, in real seconds since start.
    struct CachedIdentityValue {
        std::string value;
        float at = -999;
        /// Taken from "AICharacterConfig": it holds until the document is read again.
        bool fromDocument = false;
    };

    /// Display names by trimmed character id; never a placeholder.
    std::map<std::string, std::string> characterNameCache;
    std::set<std::string> preSyncedCharacterKeys;
    std::set<std::string> preSyncedLlmConfigKeys;
    CachedIdentityValue cachedAuthToken;
    CachedIdentityValue cachedRuntimeGameId;
    CachedIdentityValue cachedRuntimeProjectId;
    CachedIdentityValue cachedRuntimeAppId;
    CachedIdentityValue cachedRuntimeProjectUniKey;

private:
    /// An answer's "success" read as a yes or no: false for an object without one, none when the text is no
    /// object or the value is no yes or no.
    static std::optional<bool> ReadSuccess(std::string_view text);
    /// The text of a decision request that failed, from which the player's toast is chosen.
    static std::string BuildDecisionFailureText(const Engine::HttpResponse& response, std::string_view url);

    /// Steps of a decision.
    struct DecisionRun;
    Routine SendDecision(std::shared_ptr<DecisionRun> run);
    Routine RecoverFromMissingCharacter(std::shared_ptr<DecisionRun> run);
    /// The answer's record, or none once `onFailed` has been told why.
    static std::optional<AIDialogDecideResult> DecodeAnswer(const DecisionRun& run, std::string_view text);
    void ReportFailedRequest(const std::shared_ptr<DecisionRun>& run);

    /// Steps of a name lookup.
    struct CharacterNameLookup;
    /// The cached name of the character, unless it is a placeholder, which is dropped from the cache.
    std::optional<std::string> CachedCharacterName(const std::string& key);
    Routine LookUpCharacterNameOnService(std::string normalizedUserId, std::string key,
                                         std::shared_ptr<CharacterNameLookup> lookup);
    std::string AcceptDocumentCharacterName(const std::string& key, const std::string& name);

    /// Reads "AICharacterConfig" into `document`: null when it does not come within 2 s or is no JSON.
    Routine ReadCharacterConfig(std::shared_ptr<std::optional<Engine::Json>> document);
    Engine::HttpRequest MakeRequest(Engine::HttpMethod method, std::string_view path, std::string body,
                                    const std::string& normalizedUserId);

    std::string ResolvePlatformAuthToken();
    /// The cached value while it serves, else the live source's (the game id falls back to the project name).
    std::string ResolveIdentity(CachedIdentityValue& cached, const std::function<std::string()>& source,
                                bool fallBackToProjectName);
};

}  // namespace Reelplot
