#pragma once

#include "engine/json/json.h"
#include "support/loopback_server.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// How the stand-in answers, when a test scripts it to fail.
enum class StandInDanmakuAnswer {
    /// As the real service: the node's comments, or the comment stored.
    Normal,
    /// Nobody listens on the port: every connection is refused.
    Down,
    /// Holds the answer back until the service is destroyed or scripted again, so that the client's time-out ends
    /// the request.
    Slow,
    /// 500 with a short body.
    ServerError,
    /// 502 with an empty body.
    BadGateway,
    /// 200 with a body that is no JSON.
    Garbage,
};

/// The bullet-comment service on a loopback port, as the real one answers: comments stored per video node, in the
/// order sent. A fetch without a time gets every stored comment of its node; a poll that carries a `timestamp` gets
/// only those whose own "timestamp" is later (and those that have none). Tests script failures and read every
/// request that reached it.
class StandInDanmakuService {
public:
    static constexpr const char* GetPath = "/api/danmaku/get";
    static constexpr const char* SendPath = "/api/danmaku/send";

    /// On `port`, or on a free one when 0.
    explicit StandInDanmakuService(int port = 0);
    StandInDanmakuService(const StandInDanmakuService&) = delete;
    StandInDanmakuService& operator=(const StandInDanmakuService&) = delete;
    ~StandInDanmakuService();

    /// For the next `times` requests, or for all from now on when negative; then it answers normally again. `Down`
    /// lasts until the next script.
    void Script(StandInDanmakuAnswer answer, int times = -1);
    /// Stores a comment (a JSON object in the client's form) as if it had been sent.
    void AddComment(const std::string& videoNodeId, Engine::Json comment);
    std::vector<Engine::Json> Comments(const std::string& videoNodeId) const;
    /// Called on the server's thread with each comment stored by a send, after it is stored.
    void OnCommentSent(std::function<void(const Engine::Json& comment)> observer);
    /// Called on the server's thread with each fetch answered with the node's comments, after it is answered.
    void OnCommentsFetched(std::function<void(const std::string& videoNodeId, std::size_t count)> observer);

    int Port() const { return port; }
    /// "http://127.0.0.1:PORT", the client's server address.
    std::string BaseUrl() const;
    /// Every request that reached it, in the order received.
    std::vector<LoopbackRequest> Requests() const;
    /// Those of one method and path.
    std::vector<LoopbackRequest> Requests(const std::string& method, const std::string& path) const;

private:
    void Listen();
    LoopbackReply Answer(const LoopbackRequest& request);
    LoopbackReply AnswerGet(const LoopbackRequest& request);
    LoopbackReply AnswerSend(const LoopbackRequest& request);
    /// The scripted answer for this request, counting it down.
    StandInDanmakuAnswer TakeScripted();
    /// Waits until the service closes or is scripted again; the lock is held on entry and on return.
    void Hold(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool closing = false;
    int scriptVersion = 0;
    StandInDanmakuAnswer scripted = StandInDanmakuAnswer::Normal;
    int scriptedTimes = -1;
    std::map<std::string, std::vector<Engine::Json>> comments;
    std::function<void(const Engine::Json& comment)> sentObserver;
    std::function<void(const std::string& videoNodeId, std::size_t count)> fetchObserver;
    std::vector<LoopbackRequest> requests;
    int port = 0;
    /// Destroyed first, so that no handler runs on what is gone; none while down.
    std::unique_ptr<LoopbackServer> server;
};

}  // namespace Reelplot::Testing
