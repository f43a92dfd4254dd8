/*
 * Answers the AI dialog requests of a client under test from state held in memory. Each route
 * leads to one handler, which checks the body or the user id and builds a JSON reply. Tests change
 * the scripted answer, the reply text and the characters from their own thread, so handlers and
 * setters share these under one mutex. A decision needs a character that was stored earlier for
 * the same user, through AddCharacter or a request.
 */
#include "support/stand_in_ai_service.h"

#include "engine/json/json.h"
#include "engine/net/url.h"
#include "engine/text/letter_case.h"

#include <chrono>

namespace Reelplot::Testing {
namespace {

using Engine::Json;

LoopbackReply JsonReply(const Json& body, int status = 200) {
    return {.status = status, .body = Engine::WriteJson(body), .contentType = "application/json"};
}

// A missing key and a value that is no string both give an empty string, so callers need only one
// test for either.
std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The node the stand-in chooses: the first intent that the message names, else the first candidate.
std::string ChooseNode(const Json& context, const std::string& message) {
    // Both sides are lowered, so the intent "Left" is found in the message "go LEFT now". The
    // map's order decides when the message names several intents.
    const std::string lowered = Engine::ToLower(message);
    for (const Json& item : context.value("intent_to_node_map", Json::array()))
        if (item.is_object()) {
            const std::string intent = Text(item, "intent");
            // An empty intent must be skipped, because an empty string is found in every message
            // and would always win.
            if (!intent.empty() && lowered.find(Engine::ToLower(intent)) != std::string::npos)
                return Text(item, "node_id");
        }
    for (const Json& candidate : context.value("candidate_next_node_ids", Json::array()))
        if (candidate.is_string())
            return candidate.get<std::string>();
    return {};
}

}  // namespace

StandInAiService::StandInAiService(int port) : server(LoopbackOptions{.port = port}) {
    server.Route("POST", "/api/ai/dialog/decide", [this](const LoopbackRequest& in) { return AnswerDecision(in); });
    server.Route("POST", "/api/ai/characters", [this](const LoopbackRequest& in) { return AnswerUpsertCharacter(in); });
    server.Route("GET", "/api/ai/characters", [this](const LoopbackRequest& in) { return AnswerListCharacters(in); });
    server.Route("POST", "/api/ai/llm-config", [this](const LoopbackRequest& in) { return AnswerLlmConfig(in); });
}

// Releases the handlers that wait in Hold; without this they would never return. The flag is set
// under the mutex so that a handler about to wait cannot miss the notice.
StandInAiService::~StandInAiService() {
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    closingChanged.notify_all();
}

void StandInAiService::Script(StandInAiAnswer scripted) {
    const std::lock_guard lock(mutex);
    answer = scripted;
}

void StandInAiService::SetReply(std::string text) {
    const std::lock_guard lock(mutex);
    replyText = std::move(text);
}

void StandInAiService::ForgetCharacters() {
    const std::lock_guard lock(mutex);
    characters.clear();
}

void StandInAiService::AddCharacter(const std::string& userId, const std::string& characterId,
                                    const std::string& name) {
    const std::lock_guard lock(mutex);
    characters[userId].push_back({characterId, name});
}

// Drops the last character of the server's URL, its closing slash, so that a path such as
// "/api/ai/characters" can be appended directly.
std::string StandInAiService::BaseUrl() const {
    std::string url = server.Url();
    url.pop_back();
    return url;
}

std::vector<LoopbackRequest> StandInAiService::Requests(const std::string& method, const std::string& path) const {
    std::vector<LoopbackRequest> matching;
    for (LoopbackRequest& request : server.Requests())
        if (request.method == method && request.path == path)
            matching.push_back(std::move(request));
    return matching;
}

// The wait gives up the mutex while it sleeps, so other requests and the setters go on. A request
// that arrives after closing began returns at once.
void StandInAiService::Hold() {
    std::unique_lock lock(mutex);
    closingChanged.wait(lock, [this] { return closing; });
}

LoopbackReply StandInAiService::AnswerDecision(const LoopbackRequest& request) {
    StandInAiAnswer scripted;
    {
        // Copies the answer and unlocks again before the switch, because Hold locks the same mutex
        // and would deadlock if it were still held here.
        const std::lock_guard lock(mutex);
        scripted = answer;
    }
    // The scripted failures return before the body is read, so they come back even for a malformed
    // request.
    switch (scripted) {
    case StandInAiAnswer::Slow: Hold(); return {.status = 503};
    case StandInAiAnswer::NotFound: return {.status = 404, .body = "not found"};
    case StandInAiAnswer::ServerError: return {.status = 500};
    case StandInAiAnswer::Garbage: return {.status = 200, .body = "<html>upstream hiccup</html>"};
    case StandInAiAnswer::Decide:
    case StandInAiAnswer::NoNode: break;
    }
    // With exceptions turned off, a body that does not parse gives a discarded value, which is no
    // object and so gets the 400 below.
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object())
        return JsonReply({{"success", false}, {"error", "invalid_request"}}, 400);
    // The header carries the id percent-encoded; decoding it gives the plain id that AddCharacter
    // uses as the key.
    const std::string user = Engine::PercentDecode(request.Header("user-id"), true);
    const std::string characterId = Text(body, "character_id");
    const std::string message = Text(body, "message");
    std::string name;
    std::string reply;
    {
        // The lock lasts until the name is copied, since `character` points into a vector that
        // other calls can change. The search does not stop at a match, so if an id was added
        // twice, the later entry counts.
        const std::lock_guard lock(mutex);
        const auto known = characters.find(user);
        const Character* character = nullptr;
        if (known != characters.end())
            for (const Character& candidate : known->second)
                if (candidate.id == characterId)
                    character = &candidate;
        if (!character)
            return JsonReply({{"success", false}, {"error", "AI character not found"}}, 404);
        name = character->name;
        reply = replyText.empty() ? "你说「" + message + "」？我记下了。" : replyText;
    }
    // A missing context, or one that is no object, becomes an empty object. ChooseNode then finds
    // no intent and no candidate and returns an empty id.
    const auto given = body.find("context");
    const Json context = given != body.end() && given->is_object() ? *given : Json::object();
    const std::string next = scripted == StandInAiAnswer::NoNode ? std::string() : ChooseNode(context, message);
    // An empty node id is still a success: the reply and the name are sent, and only the intent
    // changes to "unknown".
    return JsonReply({{"success", true},
                      {"reply_text", reply},
                      {"character_name", name},
                      {"emotion", "calm"},
                      {"intent", next.empty() ? "unknown" : "chosen"},
                      {"trace_id", "trace-" + std::to_string(server.RequestCount())},
                      {"decision", {{"next_node_id", next}, {"reason_codes", Json::array({"stand_in"})}}}});
}

LoopbackReply StandInAiService::AnswerUpsertCharacter(const LoopbackRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || Text(body, "character_id").empty())
        return JsonReply({{"success", false}, {"error", "invalid_request"}}, 400);
    const std::string user = Engine::PercentDecode(request.Header("user-id"), true);
    const std::lock_guard lock(mutex);
    std::vector<Character>& owned = characters[user];
    // Removing the old entry first keeps one entry for each id written this way. A character that
    // is written again therefore moves to the end of the list.
    std::erase_if(owned, [&](const Character& character) { return character.id == Text(body, "character_id"); });
    owned.push_back({Text(body, "character_id"), Text(body, "name")});
    return JsonReply({{"success", true}});
}

LoopbackReply StandInAiService::AnswerListCharacters(const LoopbackRequest& request) {
    const std::string user = Engine::PercentDecode(request.Header("user-id"), true);
    Json items = Json::array();
    const std::lock_guard lock(mutex);
    // Uses find and not the index operator, so that listing an unknown user gives an empty list
    // without adding that user to the map.
    if (const auto known = characters.find(user); known != characters.end())
        for (const Character& character : known->second)
            items.push_back({{"character_id", character.id}, {"name", character.name}});
    return JsonReply({{"success", true}, {"items", items}});
}

LoopbackReply StandInAiService::AnswerLlmConfig(const LoopbackRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    // Needs only an object with a non-empty "provider" string; the other fields are not checked.
    if (!body.is_object() || Text(body, "provider").empty())
        return JsonReply({{"success", false}, {"error", "invalid_request"}}, 400);
    return JsonReply({{"success", true}});
}

}  // namespace Reelplot::Testing
