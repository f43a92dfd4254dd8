/*
 * Fetches bytes from a local file or over HTTP into a response object shared with the caller, who
 * reads it once the routine ends. On failure `succeeded` stays false and `error` holds the reason.
 */
#include "loading/url_fetch.h"

#include "engine/net/http_call.h"
#include "engine/platform/files.h"
#include "engine/text/letter_case.h"
#include "loading/bundle_request.h"

#include <cstring>
#include <optional>

namespace Reelplot {
namespace {

// Takes its arguments by value because the coroutine outlives the call that started it.
Routine FetchFile(std::string path, std::shared_ptr<FetchResponse> response) {
    // Waits a frame first, so a file, like a download, does not complete within the starting call.
    co_await NextFrame();
    std::optional<std::vector<std::byte>> bytes = Files::ReadBytes(path);
    if (!bytes) {
        response->error = "cannot read " + path;
        co_return;
    }
    response->succeeded = true;
    response->bytes = std::move(*bytes);
}

}  // namespace

Routine FetchUrl(std::string url, std::shared_ptr<FetchResponse> response) {
    if (StartsWithIgnoreCase(url, "file://")) {
        co_await FetchFile(url.substr(7), response);
        co_return;
    }
    HttpCall call(HttpRequest::Get(url));
    co_await WaitForCall(call);
    const HttpResponse& answer = call.Response();
    if (!answer.IsSuccess()) {
        response->error = answer.error;
        co_return;
    }
    response->succeeded = true;
    response->bytes.resize(answer.body.size());
    std::memcpy(response->bytes.data(), answer.body.data(), answer.body.size());
}

}  // namespace Reelplot
