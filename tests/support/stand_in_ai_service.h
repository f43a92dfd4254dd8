#pragma once

#include "support/loopback_server.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// How the stand-in answers a decision.
enum class StandInAiAnswer {
    /// Chooses a node: the first intent named in the message, else the first candidate.
    Decide,
    /// Holds the answer back until the service is destroyed, so that the client's time-out ends the request.
    Slow,
    /// 404 with a plain body.
    NotFound,
    /// 500 with an empty body.
    ServerError,
    /// 200 with a body that is no JSON.
    Garbage,
    /// A successful answer with a reply but no next node.
    NoNode,
};

/// The AI dialog service on a loopback port, as the real one answers: characters and model settings kept per user
/// id, decisions that choose among the request's candidates and answer with the character's stored name. Tests
/// script the decision's answer and read every request that reached it.
class StandInAiService {
public:
    /// On `port`, or on a free one when 0.
    explicit StandInAiService(int port = 0);
    StandInAiService(const StandInAiService&) = delete;
    StandInAiService& operator=(const StandInAiService&) = delete;
    ~StandInAiService();

    /// For every decision from now on.
    void Script(StandInAiAnswer answer);
    /// The reply of the decisions that choose a node; by default one that repeats the message.
    void SetReply(std::string replyText);
    /// Forgets every character, so that the next decision answers that its character is missing.
    void ForgetCharacters();
    void AddCharacter(const std::string& userId, const std::string& characterId, const std::string& name);

    int Port() const { return server.Port(); }
    /// "http://127.0.0.1:PORT", the client's base address.
    std::string BaseUrl() const;
    /// Every request, in the order received.
    std::vector<LoopbackRequest> Requests() const { return server.Requests(); }
    /// Those of one method and path.
    std::vector<LoopbackRequest> Requests(const std::string& method, const std::string& path) const;

private:
    struct Character {
        std::string id;
        std::string name;
    };

    LoopbackReply AnswerDecision(const LoopbackRequest& request);
    LoopbackReply AnswerUpsertCharacter(const LoopbackRequest& request);
    LoopbackReply AnswerListCharacters(const LoopbackRequest& request);
    LoopbackReply AnswerLlmConfig(const LoopbackRequest& request);
    /// Waits until the service closes.
    void Hold();

    mutable std::mutex mutex;
    std::condition_variable closingChanged;
    bool closing = false;
    StandInAiAnswer answer = StandInAiAnswer::Decide;
    std::string replyText;
    /// Characters by user id, in the order written.
    std::map<std::string, std::vector<Character>> characters;
    /// Destroyed first, so that no handler runs on what is gone.
    LoopbackServer server;
};

}  // namespace Reelplot::Testing
