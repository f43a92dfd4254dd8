#include "engine/net/http_transfer.h"

#include "engine/net/download_file.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

constexpr long maxRedirects = 16;

bool IsTokenCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return SameAsciiIgnoringCase(header.first, name); });
}

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

HttpResult ResultOfTransportCode(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return HttpResult::Timeout;
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED: return HttpResult::DataProcessingError;
    case CURLE_ABORTED_BY_CALLBACK: return HttpResult::Aborted;
    default: return HttpResult::ConnectionError;
    }
}

}  // namespace

struct HttpTransfer::State {
    HttpRequest request;
    std::shared_ptr<const std::string> authorities;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    std::string statusReason;
    DownloadFile download;
    std::string setupError;

    ~State() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    static size_t TakeBody(char* data, size_t size, size_t count, void* self) {
        auto& state = *static_cast<State*>(self);
        const size_t length = size * count;
        if (state.download.IsOpen())
            return state.download.Write({data, length}) ? length : 0;
        state.response.body.append(data, length);
        return length;
    }

    static size_t TakeHeader(char* data, size_t size, size_t count, void* self) {
        static_cast<State*>(self)->AddHeaderLine({data, size * count});
        return size * count;
    }

    void AddHeaderLine(std::string_view line) {
        line = TrimLineEnd(line);
        if (line.starts_with("HTTP/")) {
            // A new status line: a redirect or an interim answer came before, and only the last answer counts.
            response.headers.clear();
            const size_t codeStart = line.find(' ');
            const size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
            statusReason = reasonStart == std::string_view::npos ? "" : std::string(line.substr(reasonStart + 1));
            return;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return;
        response.headers.emplace_back(line.substr(0, colon), TrimStart(line.substr(colon + 1)));
    }

    void AddRequestHeaders() {
        for (const auto& [name, value] : request.headers) {
            // Without a value the transport would drop the header instead of sending it empty.
            const std::string line = value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
            headerList = curl_slist_append(headerList, line.c_str());
        }
        // Waiting for "100 Continue" before a large body costs a round trip that servers do not need.
        if (!HasHeader(request.headers, "Expect"))
            headerList = curl_slist_append(headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    }

    void SetMethod() {
        const bool sendsBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                               (request.method == HttpMethod::Delete && !request.body.empty());
        switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(easy, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post: curl_easy_setopt(easy, CURLOPT_POST, 1L); break;
        case HttpMethod::Put: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT"); break;
        case HttpMethod::Delete: curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
        }
        if (sendsBody) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
    }

    void SetSecurity() {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (authorities) {
            curl_blob blob{const_cast<char*>(authorities->data()), authorities->size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
    }

    void SetTimeout() {
        const float seconds = request.timeoutSeconds;
        if (!(seconds > 0))
            return;
        // Beyond a day is as good as no limit, and keeps the conversion in range.
        const long milliseconds = std::lround(std::min(seconds, 86400.0f) * 1000.0f);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(milliseconds, 1L));
    }

    bool Setup(void* owner) {
        easy = curl_easy_init();
        if (!easy) {
            setupError = "cannot start a transfer";
            return false;
        }
        if (!request.downloadPath.empty() && !download.Open(request.downloadPath)) {
            setupError = download.Error();
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_PRIVATE, owner);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        if (!HasHeader(request.headers, "Accept-Encoding"))
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::TakeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::TakeHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        SetSecurity();
        SetTimeout();
        SetMethod();
        AddRequestHeaders();
        return true;
    }

    HttpTraffic Traffic() const {
        HttpTraffic traffic{.url = request.url};
        long requestSize = 0;
        long headerSize = 0;
        curl_off_t uploaded = 0;
        curl_off_t downloaded = 0;
        curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestSize);
        curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headerSize);
        curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
        traffic.bytesSent = requestSize + uploaded;
        traffic.bytesReceived = headerSize + downloaded;
        return traffic;
    }

    void TakeOutcome(CURLcode code) {
        long responseCode = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        response.responseCode = static_cast<int>(responseCode);
        response.reasonPhrase = statusReason;
        if (const char* effectiveUrl = nullptr;
            curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effectiveUrl) == CURLE_OK && effectiveUrl)
            response.url = effectiveUrl;

        if (code != CURLE_OK) {
            response.result = ResultOfTransportCode(code);
            if (download.IsOpen() && code == CURLE_WRITE_ERROR && !download.Error().empty())
                response.error = download.Error();
            else
                response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (responseCode >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = statusReason.empty() ? fmt::format("HTTP {}", responseCode)
                                                  : fmt::format("HTTP {} {}", responseCode, statusReason);
        } else {
            response.result = HttpResult::Success;
        }
        if (!download.IsOpen())
            return;
        if (response.result == HttpResult::Success && !download.Commit()) {
            response.result = HttpResult::DataProcessingError;
            response.error = download.Error();
        }
        download.Discard();
    }
};

HttpTransfer::HttpTransfer(std::uint64_t id, HttpRequest request, std::shared_ptr<const std::string> authorities,
                           std::shared_ptr<Detail::HttpRequestControl> control)
    : id(id), control(std::move(control)), state(std::make_unique<State>()) {
    state->request = std::move(request);
    state->authorities = std::move(authorities);
    state->response.url = state->request.url;
}

HttpTransfer::~HttpTransfer() = default;

void* HttpTransfer::Start() {
    return state->Setup(this) ? state->easy : nullptr;
}

HttpFinished HttpTransfer::Finish(int transportCode) {
    if (!state->setupError.empty())
        return {.id = id,
                .response = {
                    .result = HttpResult::DataProcessingError, .error = state->setupError, .url = state->request.url}};
    state->TakeOutcome(static_cast<CURLcode>(transportCode));
    return {.id = id, .response = std::move(state->response), .traffic = state->Traffic(), .transferred = true};
}

HttpFinished HttpTransfer::Abort() {
    HttpFinished finished{.id = id,
                          .response = {.result = HttpResult::Aborted, .error = "cancelled", .url = state->request.url}};
    if (state->easy) {
        finished.traffic = state->Traffic();
        finished.transferred = true;
    }
    return finished;
}

HttpFinished ImmediateFailure(std::uint64_t id, std::string url, HttpResult result, std::string error) {
    return {.id = id, .response = {.result = result, .error = std::move(error), .url = std::move(url)}};
}

std::string CheckHttpRequest(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenCharacter))
            return fmt::format("invalid header name \"{}\"", name);
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return fmt::format("header \"{}\" holds a line break", name);
    }
    return {};
}

}  // namespace Reelplot::Engine
