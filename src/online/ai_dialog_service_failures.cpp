// The texts that a failed request of the AI dialog service gives its caller and the log.

#include "engine/net/http_response.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "online/ai_dialog_service.h"

#include <fmt/format.h>

namespace Reelplot {

using namespace Engine;

namespace {

constexpr int shownBodyCharacters = 400;

/// At most 400 characters, with "..." when cut.
std::string CutBody(std::string_view body) {
    std::string cut = CutToCharacters(body, shownBodyCharacters);
    if (cut.size() < body.size())
        cut += "...";
    return cut;
}

}  // namespace

bool AIDialogService::TryBuildFriendlyInputErrorMessage(int responseCode, std::string_view errorBody,
                                                        std::string& message) {
    // Every 404 reads as input the service would not take; the toasts are chosen by these texts.
    const bool rejected = responseCode == 404 ||
                          (responseCode == 400 &&
                           ContainsAny(ToLower(errorBody), {"content_filter", "safety", "policy", "invalid_request",
                                                            "sensitive", "illegal", "违规", "敏感", "不安全"}));
    if (rejected)
        message = std::string(LogPrefix) + " 输入可能不合理，请换个说法再试";
    return rejected;
}

bool AIDialogService::IsUnsafeInputError(int responseCode, std::string_view body) {
    if ((responseCode != 400 && responseCode != 403 && responseCode != 404) || IsEmptyOrWhiteSpace(body))
        return false;
    return ContainsAny(ToLower(body), {"safety", "policy", "content_filter", "sensitive", "违规", "不合规", "敏感",
                                       "非法输入", "内容安全"});
}

bool AIDialogService::IsAiCharacterNotFound(int responseCode, std::string_view errorBody) {
    return responseCode == 404 && ContainsAny(ToLower(errorBody), {"ai character not found", "ai_character_not_found"});
}

std::string AIDialogService::BuildRequestFailedMessage(int responseCode, std::string_view requestError,
                                                       std::string_view url, std::string_view compactBody) {
    if (IsUnsafeInputError(responseCode, compactBody))
        return std::string(LogPrefix) + " 输入不合理，请输入别的内容";
    if (!compactBody.empty())
        return fmt::format("{} AI请求失败: {} (code={}, url={}, body={})", LogPrefix, requestError, responseCode, url,
                           compactBody);
    std::string message =
        fmt::format("{} AI请求失败: {} (code={}, url={})", LogPrefix, requestError, responseCode, url);
    if (responseCode >= 500)
        message += "；无响应体时请在浏览器 Network 查看该请求 Response；并确认 API 的 CORS 已允许自定义头 "
                   "x-game-id、x-project-id（否则 WebGL 可能读不到 body 且显示 Unknown Error）";
    return message;
}

std::string AIDialogService::FormatAiHttpSyncFailure(const HttpResponse& response, std::string_view url) {
    const std::string body = CutBody(response.Text());
    const std::string error = response.error.empty() ? std::string("HTTP错误") : response.error;
    if (response.responseCode >= 500 && body.empty())
        return fmt::format("{} (code={}, url={})；无响应体请查 Network；确认 CORS 允许 x-game-id、x-project-id", error,
                           response.responseCode, url);
    if (!body.empty())
        return fmt::format("{} (code={}, url={}, body={})", error, response.responseCode, url, body);
    return fmt::format("{} (code={}, url={})", error, response.responseCode, url);
}

std::string AIDialogService::BuildDecisionFailureText(const HttpResponse& response, std::string_view url) {
    std::string message;
    if (TryBuildFriendlyInputErrorMessage(response.responseCode, response.Text(), message))
        return message;
    return BuildRequestFailedMessage(response.responseCode, response.error, url, CutBody(response.Text()));
}

}  // namespace Reelplot
