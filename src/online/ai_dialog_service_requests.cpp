// What every request to the AI dialog service shares: the address, the user id, the time-out, the headers and the
// log of raw answers.

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/text/base64.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "online/ai_dialog_service.h"

#include <cmath>

namespace Reelplot {

using namespace Engine;

namespace {

/// How long a value resolved from a live source serves before it is asked again.
constexpr double identityLifetimeSeconds = 5;
constexpr int rawResponseLogCharacters = 2000;

// Of the printable ASCII punctuation only ( ) * - . _ ~ is absent here and so goes out as it is.
// "%" and "+" must stay in the list, or a literal one could not be told from an escape or an
// encoded space.
constexpr std::string_view escapedPunctuation = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

bool IsBlank(std::string_view text) {
    return IsEmptyOrWhiteSpace(text);
}

/// The project name when the scene has a configuration manager and the name is not blank, else "".
std::string TrimmedProjectName() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config)
        return {};
    const std::string name = Trim(config->ProjectName());
    return name;
}

/// Header values travel as ISO-8859-1: a value that passed `EncodeIso88591HeaderValueOrB64` holds no character
/// above U+00FF, and each goes out as its one byte.
std::string ToLatin1Bytes(std::string_view value) {
    // The UTF-8 form of U+00E9 takes two bytes, C3 A9; here it becomes the single byte E9. A
    // character above U+00FF would lose its high bits in the cast, which is why the encoding check
    // has to come first.
    std::string bytes;
    for (const char32_t character : DecodeUtf8(value))
        bytes += static_cast<char>(static_cast<unsigned char>(character));
    return bytes;
}

}  // namespace

// A user id that is set and differs from the default wins. A blank or default one gives way to the
// project name, and the default id is the last resort.
std::string AIDialogService::ResolveUserId() const {
    if (IsBlank(userId) || userId == DefaultUserId) {
        if (const std::string projectName = TrimmedProjectName(); !projectName.empty())
            return projectName;
        if (IsBlank(userId))
            return std::string(DefaultUserId);
    }
    return Trim(userId);
}

// Encodes byte by byte in the style of form data, with lower-case hex: "a b@c" becomes "a+b%40c"
// and U+00E9 becomes "%c3%a9". The result is plain printable ASCII, fit for a header.
std::string AIDialogService::NormalizeUserIdForHttp(std::string_view rawUserId) {
    if (IsBlank(rawUserId))
        return std::string(DefaultUserId);
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    for (const char byte : Trim(rawUserId)) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up could turn negative,
        // which would break both the range test and the index into the hex digits.
        const auto value = static_cast<unsigned char>(byte);
        // The space needs its own branch: 0x20 passes the range test below and is not in the
        // punctuation list, so it would be copied raw.
        if (value == ' ') {
            escaped += '+';
        } else if (value < 0x20 || value > 0x7e || escapedPunctuation.find(byte) != std::string_view::npos) {
            escaped += '%';
            escaped += hex[value >> 4];
            escaped += hex[value & 0xf];
        } else {
            escaped += byte;
        }
    }
    return IsBlank(escaped) ? std::string(DefaultUserId) : escaped;
}

// Slashes at the end of the base are dropped, and the path must bring its own leading slash. A
// base ending in "//" joined with "/api/ai/llm-config" thus has a single slash at the seam.
std::string AIDialogService::ResolveUrl(std::string_view path) const {
    std::string base = apiBaseUrl.empty() ? std::string(DefaultApiBaseUrl) : apiBaseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + std::string(path);
}

int AIDialogService::ResolveTimeoutSeconds() const {
    // The default rounding mode breaks ties to the even number.
    const float rounded = std::nearbyint(timeoutSeconds);
    // The negated comparison also catches NaN, for which a plain "rounded < 2" would be false.
    if (!(rounded >= 2))
        return 2;
    // The upper limit is applied before the conversion, since casting a float beyond the range of
    // int is undefined.
    return rounded > 86400 ? 86400 : static_cast<int>(rounded);
}

HttpRequest AIDialogService::MakeRequest(HttpMethod method, std::string_view path, std::string body,
                                         const std::string& normalizedUserId) {
    HttpRequest request{.method = method, .url = ResolveUrl(path), .body = std::move(body)};
    request.timeoutSeconds = static_cast<float>(ResolveTimeoutSeconds());
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("user-id", normalizedUserId);
    ApplyPlatformAuthHeader(request);
    return request;
}

void AIDialogService::ApplyPlatformAuthHeader(HttpRequest& request) {
    std::string token = ResolvePlatformAuthToken();
    // Line breaks are removed from inside the token too, so "ab\r\ncd" is sent as "abcd" and
    // cannot end the header early. Trim alone would reach only the ends.
    std::erase_if(token, [](char byte) { return byte == '\r' || byte == '\n'; });
    token = Trim(token);
    if (!token.empty())
        request.headers.emplace_back("Authorization", "Bearer " + token);

    // The table holds pointers to the cache entries, so ResolveIdentity can refresh them in place.
    const std::pair<const char*, CachedIdentityValue*> identities[] = {
        {"x-game-id", &cachedRuntimeGameId},
        {"x-project-id", &cachedRuntimeProjectId},
        {"x-app-id", &cachedRuntimeAppId},
        {"x-project-unikey", &cachedRuntimeProjectUniKey},
    };
    for (const auto& [header, cached] : identities) {
        // These values have no live source. Only the game id falls back to the project name;
        // another id that the document did not give has its header left out.
        const std::string value = Trim(ResolveIdentity(*cached, {}, cached == &cachedRuntimeGameId));
        if (!value.empty())
            request.headers.emplace_back(header, ToLatin1Bytes(EncodeIso88591HeaderValueOrB64(value)));
    }
}

void AIDialogService::ApplyLlmHeaders(HttpRequest& request, const std::optional<LlmRuntimeConfig>& llmConfig) {
    if (!llmConfig)
        return;
    // The document may come from the configuration server: a line break inside a value must not start a header.
    if (const std::string provider = Trim(llmConfig->provider); !provider.empty())
        request.headers.emplace_back("x-llm-provider", ToLatin1Bytes(EncodeIso88591HeaderValueOrB64(provider)));
    if (const std::string model = Trim(llmConfig->model); !model.empty())
        request.headers.emplace_back("x-llm-model", ToLatin1Bytes(EncodeIso88591HeaderValueOrB64(model)));
}

// Text within U+00FF passes unchanged unless it holds a NUL or a line break. One character beyond
// that range, such as U+6A21, turns the whole value into the prefix followed by the Base64 of its
// UTF-8 bytes.
std::string AIDialogService::EncodeIso88591HeaderValueOrB64(std::string_view value) {
    if (value.empty())
        return {};
    for (const char32_t character : DecodeUtf8(value))
        if (character == 0 || character == '\n' || character == '\r' || character > 0xff)
            return std::string(HeaderUtf8B64Prefix) + EncodeBase64(value);
    return std::string(value);
}

std::string AIDialogService::ResolvePlatformAuthToken() {
    return ResolveIdentity(cachedAuthToken, platformAuthTokenSource, false);
}

std::string AIDialogService::ResolveIdentity(CachedIdentityValue& cached, const std::function<std::string()>& source,
                                             bool fallBackToProjectName) {
    const double now = RealtimeSinceStartup();
    // A blank entry is always resolved again, and one from the document does not expire. Otherwise
    // a value stored at second 100 is served until second 105.
    if (!IsBlank(cached.value) && (cached.fromDocument || now - cached.at < identityLifetimeSeconds))
        return cached.value;
    // The test matters because calling an empty std::function throws.
    std::string value = source ? Trim(source()) : std::string();
    if (value.empty() && fallBackToProjectName)
        value = TrimmedProjectName();
    // The outcome is stored even when empty, so an expired text does not linger in the entry.
    cached = {.value = value, .at = static_cast<float>(now), .fromDocument = false};
    return value;
}

void AIDialogService::LogRawResponseIfNeeded(std::string_view stage, std::string_view content) const {
    if (!enableRawResponseLog || IsBlank(content))
        return;
    const std::string trimmed = Trim(content);
    std::string shown = CutToCharacters(trimmed, rawResponseLogCharacters);
    // Sizes are compared in bytes, which differ exactly when the cut removed something. A text of
    // exactly 2000 characters gets no dots.
    if (shown.size() < trimmed.size())
        shown += "...";
    LogInfo("{} 原始{} body={}", TracePrefix, stage, shown);
}

}  // namespace Reelplot
