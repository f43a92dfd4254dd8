/*
 * Plays a comment service over loopback HTTP: comments are stored by video node, and sent or
 * fetched through two paths. Each request goes through Answer, which records it, applies the
 * scripted answer and only then passes it to AnswerGet or AnswerSend. One mutex guards the script,
 * the comments, the observers and the record. The server itself can be taken down and brought back
 * on the same port, while the stored state stays here.
 */
#include "support/stand_in_danmaku_service.h"

#include "engine/net/url.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace Reelplot::Testing {
namespace {

using Engine::Json;

LoopbackReply JsonReply(const Json& body, int status = 200) {
    return {.status = status, .body = Engine::WriteJson(body), .contentType = "application/json"};
}

/// The value of one query parameter, decoded; empty when it is missing.
std::string QueryValue(const std::string& query, std::string_view name) {
    // Walks the pairs from left to right and returns the first match. In
    // "video_node_id=n1&timestamp=2.5" the name "timestamp" gives "2.5"; a name without an equals
    // sign gives an empty string.
    std::string_view rest = query;
    while (!rest.empty()) {
        const size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        const size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::string()
                                                    : Engine::PercentDecode(pair.substr(equals + 1), true);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return {};
}

/// A query's time in seconds; none when it is no number.
std::optional<double> SecondsValue(const std::string& text) {
    // The whole text must be a number: "12.5" gives 12.5, but "12.5s" gives none because the parse
    // stops before the end.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

StandInDanmakuService::StandInDanmakuService(int givenPort) : port(givenPort) {
    Listen();
}

// Wakes held requests before the server goes. The mutex must be free by then, because a waking
// handler has to lock it again before it can return.
StandInDanmakuService::~StandInDanmakuService() {
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    changed.notify_all();
    server.reset();
}

void StandInDanmakuService::Listen() {
    server = std::make_unique<LoopbackServer>(LoopbackOptions{.port = port});
    // Keeps the port that was really opened. If 0 was asked for, a later Listen then comes back at
    // the address the client already knows.
    port = server->Port();
    // Routes both methods on both paths, so that a wrong pairing also reaches Answer, is recorded
    // and gets the 405.
    for (const char* method : {"GET", "POST"}) {
        for (const char* path : {GetPath, SendPath})
            server->Route(method, path, [this](const LoopbackRequest& in) { return Answer(in); });
    }
}

void StandInDanmakuService::Script(StandInDanmakuAnswer answer, int times) {
    {
        const std::lock_guard lock(mutex);
        scripted = answer;
        scriptedTimes = times;
        // A new version releases the requests held by Slow, even when the same answer is scripted
        // again.
        ++scriptVersion;
    }
    changed.notify_all();
    // The server is stopped and started outside the lock, since its handlers need the mutex to
    // finish.
    if (answer == StandInDanmakuAnswer::Down)
        server.reset();
    else if (!server)
        Listen();
}

void StandInDanmakuService::AddComment(const std::string& videoNodeId, Json comment) {
    const std::lock_guard lock(mutex);
    comments[videoNodeId].push_back(std::move(comment));
}

std::vector<Json> StandInDanmakuService::Comments(const std::string& videoNodeId) const {
    const std::lock_guard lock(mutex);
    const auto found = comments.find(videoNodeId);
    return found == comments.end() ? std::vector<Json>() : found->second;
}

void StandInDanmakuService::OnCommentSent(std::function<void(const Json& comment)> observer) {
    const std::lock_guard lock(mutex);
    sentObserver = std::move(observer);
}

void StandInDanmakuService::OnCommentsFetched(
    std::function<void(const std::string& videoNodeId, std::size_t count)> observer) {
    const std::lock_guard lock(mutex);
    fetchObserver = std::move(observer);
}

std::string StandInDanmakuService::BaseUrl() const {
    // Built from the stored port and not from the server, so it also works while the server is
    // down.
    return "http://127.0.0.1:" + std::to_string(port);
}

std::vector<LoopbackRequest> StandInDanmakuService::Requests() const {
    // Copies the record kept in this class, which still holds the earlier requests after the
    // server was taken down and replaced.
    const std::lock_guard lock(mutex);
    return requests;
}

std::vector<LoopbackRequest> StandInDanmakuService::Requests(const std::string& method, const std::string& path) const {
    std::vector<LoopbackRequest> matching;
    for (const LoopbackRequest& request : Requests()) {
        if (request.method == method && request.path == path)
            matching.push_back(request);
    }
    return matching;
}

// The caller must hold the mutex. With `times` at 2, two requests get the scripted answer and the
// third gets Normal; at 0 or below, the answer stays until the next Script.
StandInDanmakuAnswer StandInDanmakuService::TakeScripted() {
    const StandInDanmakuAnswer answer = scripted;
    if (scriptedTimes > 0 && --scriptedTimes == 0)
        scripted = StandInDanmakuAnswer::Normal;
    return answer;
}

// Waits for a change from the version seen on entry, so a stray wake-up does not end the hold. The
// lock is released during the wait, which lets Script and other requests in.
void StandInDanmakuService::Hold(std::unique_lock<std::mutex>& lock) {
    const int version = scriptVersion;
    changed.wait(lock, [this, version] { return closing || scriptVersion != version; });
}

LoopbackReply StandInDanmakuService::Answer(const LoopbackRequest& request) {
    std::unique_lock lock(mutex);
    // Recorded before the script is applied, so requests that get a failure also appear in
    // Requests.
    requests.push_back(request);
    switch (TakeScripted()) {
    case StandInDanmakuAnswer::Slow: Hold(lock); return {.status = 503, .body = "closing"};
    case StandInDanmakuAnswer::ServerError: return {.status = 500, .body = "internal error"};
    case StandInDanmakuAnswer::BadGateway: return {.status = 502};
    case StandInDanmakuAnswer::Garbage:
        return {.status = 200, .body = "<html>not a comment</html>", .contentType = "text/html"};
    case StandInDanmakuAnswer::Normal:
    // Down has no reply of its own: stopping the server is what the client notices, and a request
    // that still gets here is answered normally.
    case StandInDanmakuAnswer::Down: break;
    }
    if (request.method == "GET" && request.path == GetPath)
        return AnswerGet(request);
    if (request.method == "POST" && request.path == SendPath)
        return AnswerSend(request);
    return {.status = 405, .body = "method not allowed"};
}

// Runs with the mutex held by Answer. The observer is called under it too, so it must not call
// methods of this service that lock it.
LoopbackReply StandInDanmakuService::AnswerGet(const LoopbackRequest& request) {
    const std::string node = QueryValue(request.query, "video_node_id");
    if (node.empty())
        return JsonReply({{"success", false}, {"error", "video_node_id is required"}}, 400);
    const auto found = comments.find(node);
    const std::string since = QueryValue(request.query, "timestamp");
    // A poll asks only for what came after the time it names; a comment without a time of its own cannot be
    // placed before it, so it always comes.
    const std::optional<double> after = since.empty() ? std::nullopt : SecondsValue(since);
    Json answer = Json::array();
    if (found != comments.end())
        for (const Json& comment : found->second) {
            const auto time = comment.find("timestamp");
            // Only later times pass: after 10, a comment at 10 is left out and one at 10.5 is
            // sent. A "timestamp" parameter that is no number sets no limit, so all comments come.
            if (!after || time == comment.end() || !time->is_number() || time->get<double>() > *after)
                answer.push_back(comment);
        }
    if (fetchObserver)
        fetchObserver(node, answer.size());
    return JsonReply(answer);
}

// Runs under Answer's lock, as AnswerGet does, and the same rule holds for its observer.
LoopbackReply StandInDanmakuService::AnswerSend(const LoopbackRequest& request) {
    Engine::JsonResult<Json> parsed = Engine::ParseJson(request.body);
    if (!parsed.Ok() || !parsed.value.is_object())
        return JsonReply({{"success", false}, {"error", "the body is no comment"}}, 400);
    const auto node = parsed.value.find("video_node_id");
    const auto content = parsed.value.find("content");
    if (node == parsed.value.end() || !node->is_string() || node->get<std::string>().empty() ||
        content == parsed.value.end() || !content->is_string())
        return JsonReply({{"success", false}, {"error", "video_node_id and content are required"}}, 400);
    // Read before the body is moved into the store, which would leave nothing to read. An id that
    // is missing or no string is answered as an empty one, and the comment is stored all the same.
    const std::string id = parsed.value.value("id", Json()).is_string() ? parsed.value["id"].get<std::string>() : "";
    std::vector<Json>& stored = comments[node->get<std::string>()];
    stored.push_back(std::move(parsed.value));
    if (sentObserver)
        sentObserver(stored.back());
    return JsonReply({{"success", true}, {"id", id}});
}

}  // namespace Reelplot::Testing
