#pragma once

#include "engine/base/handle.h"
#include "engine/net/http_call.h"
#include "engine/platform/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "online/danmaku_key_set.h"
#include "online/danmaku_send_task.h"
#include "story/danmaku_data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class DanmakuManager;
struct DanmakuFetch;
struct DanmakuSend;

/// What a one-shot fetch hands back: the node's comments, or nothing when the request or its answer failed.
using DanmakuListCallback = std::function<void(std::optional<std::vector<DanmakuData>> danmakus)>;

/// The game's client of the bullet-comment service. It polls the comments of the video node that plays, drops those
/// it has handled already, passes the rest through the filter rules and hands them on through its events; it posts
/// the player's comments under two rate limits, with retries; and it fetches one node's comments on request.
///
/// Placed in the scene and kept for the whole run; `Instance` only returns the one that registered itself. Every
/// message goes to the log under the network tag.
class DanmakuNetworkManager : public Component {
public:
    /// Plain HTTP on this machine, unless the game's settings name another address.
    static constexpr std::string_view DefaultServerUrl = "http://127.0.0.1:5000";
    static constexpr float OneShotTimeoutSeconds = 10;
    static constexpr float ConnectionTestTimeoutSeconds = 5;
    static constexpr int MaxAttempts = 3;
    static constexpr std::size_t MaxProcessedKeys = 1000;

    /// The service's base address; the request paths are appended to it. Empty keeps sent comments on the device.
    std::string serverUrl{DefaultServerUrl};
    /// Seconds of game time between the end of one fetch and the start of the next.
    float pollInterval = 1;
    /// Fills comments sent without an author, and keys the per-user send limit.
    std::string userId = "user1";
    std::string userName = "User1";
    bool enableFiltering = true;
    /// A held-back comment still arrives, with `filteredMessage` as its content; otherwise only its reason does.
    bool showFilteredMessages = true;
    std::string filteredMessage = "***";
    /// The time-out of a fetch or a send, and of its fallback, which counts as a failed attempt when it runs out.
    float requestTimeoutSeconds = 30;

    /// Comments already handled, by `GenerateDanmakuKey`. The display adds the ones it shows itself.
    DanmakuKeySet processedDanmakuKeys;

    Event<const DanmakuData&> OnDanmakuReceived;
    /// With the filter's reason, for a comment held back and not shown.
    Event<const std::string&> OnDanmakuFiltered;
    /// A message for the player or the log.
    Event<const std::string&> OnError;
    Event<const std::string&> OnVideoNodeChanged;

    /// The registered instance, or null.
    static DanmakuNetworkManager* Instance();

    void StartPolling();
    /// The loop ends at its next test.
    void StopPolling();
    bool IsPolling() const { return isPolling; }
    /// Makes the node the polled one, when it differs from the current one.
    void HandleVideoNodeChanged(const std::string& newVideoNodeId);
    const std::string& CurrentVideoNodeId() const { return currentVideoNodeId; }

    /// Fetches one node's comments once, past the key set and the filter; the callback may be empty.
    void GetDanmakus(const std::string& videoNodeId, DanmakuListCallback callback);
    /// A new comment of this client's user at the game time now, sent as below.
    DanmakuSendTask SendDanmaku(const std::string& content, const std::string& videoNodeId);
    /// Under the two rate limits, with up to three attempts.
    DanmakuSendTask SendDanmaku(DanmakuData danmaku);

    void EnableFiltering(bool enable) { enableFiltering = enable; }
    void SetFilteredMessage(const std::string& message) { filteredMessage = message; }
    void SetShowFilteredMessages(bool show) { showFilteredMessages = show; }
    const std::string& GetUserId() const { return userId; }
    const std::string& GetUserName() const { return userName; }
    void SetUserInfo(const std::string& newUserId, const std::string& newUserName);
    void ClearProcessedDanmakuKeys() { processedDanmakuKeys.Clear(); }
    static std::string GenerateDanmakuKey(const DanmakuData& danmaku) { return danmaku.id; }

    /// The fetch URL of a node, its id percent-encoded; with the time parameter when `pollTime` is above 0.
    std::string FetchUrl(const std::string& videoNodeId, float pollTime) const;
    /// Game time of the last successful fetch, sent as its time parameter.
    float LastPollTime() const { return lastPollTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine PollDanmakus();
    Routine FetchDanmakus();
    /// Gets through the client, else through the engine's request; sets the fetch's answer or its last error.
    Routine FetchAttempt(std::string url, int attempt, std::shared_ptr<DanmakuFetch> fetch);
    /// The comments of a fetched answer, each shown once.
    void TakeFetched(const std::string& answer, int attempt);
    Routine FetchOneShot(std::string url, DanmakuListCallback callback);
    Routine SendWithRetries(DanmakuData danmaku, DanmakuSendTask task);
    Routine SendAttempt(std::string url, std::string body, std::shared_ptr<DanmakuSend> send);
    Routine TestNetworkConnection();

    void HandleReceived(std::vector<DanmakuData> received);
    void ProcessDanmaku(DanmakuData danmaku);
    /// The refusal message of the two rate limits, or empty when the send may go.
    std::string RateLimitRefusal() const;
    void RecordSend();
    void RaiseError(const std::string& message);

    void FollowDisplay();
    void UnfollowDisplay();

    bool isPolling = false;
    bool duplicate = false;
    /// The display whose node changes this client follows, from its start on.
    Handle<DanmakuManager> followedDisplay;
    ListenerId displayListener = 0;
    std::optional<Engine::WallTime> lastSendTime;
    std::map<std::string, Engine::WallTime> userLastSendTimes;
    std::string currentVideoNodeId;
    float lastPollTime = 0;
};

}  // namespace Reelplot
