/*
 * Keeps the comments of each video node in memory and decides when one goes on screen. Comments
 * enter the lists from a fetch for a node, from the client's deliveries and from the player's own
 * input. While a clip plays, the timed check walks the current node's list and shows what has come
 * due. `hasBeenDisplayed` ties these paths together: it keeps a comment from being shown again
 * until its node is armed anew. Filtering goes through one shared check, which the player's own
 * comment skips in AddDanmakuToScreen.
 */
#include "engine/media/video_player.h"
#include "engine/platform/device.h"
#include "foundation/log_manager.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_manager.h"
#include "online/danmaku_names.h"
#include "online/danmaku_network_manager.h"
#include "online/danmaku_ui_events.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

using namespace Engine;

namespace {

constexpr const char* LocalUserName = "本地用户";

}  // namespace

void DanmakuManager::SetCurrentVideoNode(const std::string& videoNodeId) {
    if (videoNodeId == currentVideoNodeId)
        return;
    // Set before the event is raised and the client is told, so that listeners asking for the
    // current node get the new one.
    currentVideoNodeId = videoNodeId;
    RearmNode(videoNodeId);
    OnVideoNodeChanged.Raise(videoNodeId);
    if (DanmakuNetworkManager* client = networkManager.Get())
        client->HandleVideoNodeChanged(videoNodeId);
}

/// Comments near the clip's time are shown again as the node comes back; the others count as seen.
void DanmakuManager::RearmNode(const std::string& videoNodeId) {
    auto stored = videoNodeDanmakus.find(videoNodeId);
    if (stored == videoNodeDanmakus.end())
        return;
    std::vector<DanmakuData>& list = stored->second;
    // The stable sort keeps comments with equal timestamps in the order in which they were stored.
    std::stable_sort(list.begin(), list.end(),
                     [](const DanmakuData& a, const DanmakuData& b) { return a.timestamp < b.timestamp; });
    const float now = VideoTime();
    std::string reason;
    for (DanmakuData& danmaku : list) {
        // With the clip at 10 and a window of 2, stamps from 8 to 12 are near. The filter is asked
        // only about those, as the `&&` below stops at the first false.
        const bool near = std::fabs(danmaku.timestamp - now) <= danmakuTimeWindow;
        danmaku.hasBeenDisplayed = !(near && !ShouldFilterDanmaku(danmaku, reason));
    }
}

// Fetches without resetting the flags, so the comments keep whatever shown state the answer
// carries. The answer comes through a callback, so listeners of the event cannot count on the list
// being new.
void DanmakuManager::HandleVideoNodeChanged(const std::string& videoNodeId) {
    currentVideoNodeId = videoNodeId;
    if (networkManager)
        FetchNode(videoNodeId, false);
    else
        LogManager::LogWarning("【弹幕系统】网络管理器不可用，无法获取服务器弹幕", LogTag::Network);
    OnVideoNodeChanged.Raise(videoNodeId);
}

void DanmakuManager::OnVideoStarted(VideoPlayer& /*player*/) {
    ClearAllDanmakus();
    // Asks for every fetched comment to be marked as not shown, so a clip that starts again can
    // show its comments again.
    if (!currentVideoNodeId.empty() && networkManager)
        FetchNode(currentVideoNodeId, true);
}

// The answer goes to the node it was asked for, however late it comes: by then another clip may play.
void DanmakuManager::FetchNode(const std::string& videoNodeId, bool markNotShown) {
    DanmakuNetworkManager* client = networkManager.Get();
    if (!client)
        return;
    // The callback may run after this display is gone, so it holds a handle and checks it instead
    // of capturing `this`.
    Handle<DanmakuManager> self(this);
    client->GetDanmakus(videoNodeId, [self, videoNodeId, markNotShown](std::optional<std::vector<DanmakuData>> answer) {
        DanmakuManager* display = self.Get();
        // A failed or empty answer leaves the list already stored for the node in place.
        if (!display || !answer || answer->empty())
            return;
        if (markNotShown)
            for (DanmakuData& danmaku : *answer)
                danmaku.hasBeenDisplayed = false;
        // Replaces the node's whole list, so references to single comments and positions in it do
        // not outlive an answer.
        display->videoNodeDanmakus[videoNodeId] = std::move(*answer);
    });
}

void DanmakuManager::HandleDanmakuReceived(const DanmakuData& received) {
    DanmakuData danmaku = received;
    std::string reason;
    if (!isEnabled || !isStoryPlayerActive || ShouldFilterDanmaku(danmaku, reason))
        return;
    const bool playing = VideoPlaying();
    // A comment delivered during playback takes the clip's present time in place of its own;
    // otherwise it keeps the stamp it came with.
    if (playing)
        danmaku.timestamp = VideoTime();
    const bool showNow = danmaku.videoNodeId == currentVideoNodeId && playing;
    // Set before the comment is stored, so the timed check does not show it a second time. One
    // that is not shown now keeps the flag it came with and can come up later by its timestamp.
    danmaku.hasBeenDisplayed = danmaku.hasBeenDisplayed || showNow;
    std::vector<DanmakuData>& list = videoNodeDanmakus[danmaku.videoNodeId];
    list.push_back(danmaku);
    if (showNow)
        ShowDanmaku(danmaku);
}

void DanmakuManager::CheckTimedDanmakus(float currentVideoTime) {
    if (!isEnabled || !isStoryPlayerActive)
        return;
    auto stored = videoNodeDanmakus.find(currentVideoNodeId);
    if (stored == videoNodeDanmakus.end())
        return;
    // Walks what the list held as the walk began. The filter and the showing may reach code that replaces or
    // extends the list, so it is looked up again after them; skipping and missing touch nothing else.
    const std::string node = currentVideoNodeId;
    const std::size_t count = stored->second.size();
    std::string reason;
    for (std::size_t index = 0; index < count; ++index) {
        if (stored == videoNodeDanmakus.end() || index >= stored->second.size())
            return;
        DanmakuData& danmaku = stored->second[index];
        if (danmaku.hasBeenDisplayed)
            continue;
        // For a stamp of 10 and a window of 2, the comment waits at 9.5, may show from 10 to 12,
        // and at 12.5 is marked as seen without showing.
        const float late = currentVideoTime - danmaku.timestamp;
        if (late < 0)
            continue;
        if (late > danmakuTimeWindow) {
            danmaku.hasBeenDisplayed = true;
            continue;
        }
        const bool heldBack = ShouldFilterDanmaku(danmaku, reason);
        // Marked even when the filter holds it back, so the filter is not asked about the same
        // comment on every frame.
        danmaku.hasBeenDisplayed = true;
        if (!heldBack) {
            // Showing gets a copy, since the list that holds the original may change meanwhile.
            const DanmakuData shown = danmaku;
            ShowDanmaku(shown);
        }
        stored = videoNodeDanmakus.find(node);
    }
}

// The cheap checks come first: the switches, then the comments on screen, then the filter rules.
// Without a filter manager nothing is held back by rules. The comment is passed as changeable
// because the filter takes it that way.
bool DanmakuManager::ShouldFilterDanmaku(DanmakuData& danmaku, std::string& reason) const {
    if (!isEnabled || !isStoryPlayerActive) {
        reason = "弹幕已关闭";
        return true;
    }
    if (IsOnScreen(danmaku.id)) {
        reason = "弹幕已在屏幕上";
        return true;
    }
    DanmakuFilterManager* filter = DanmakuFilterManager::Instance();
    return filter && filter->CheckDanmaku(danmaku, reason);
}

bool DanmakuManager::IsOnScreen(const std::string& id) const {
    return std::any_of(activeDanmakus.begin(), activeDanmakus.end(),
                       [&id](const OnScreen& shown) { return shown.data.id == id; });
}

void DanmakuManager::AddDanmakuToScreen(const std::string& content, DanmakuType type, DanmakuColor color) {
    if (content.empty()) {
        LogManager::LogWarning("【弹幕系统】弹幕内容为空", LogTag::Network);
        return;
    }
    // Sending a comment switches a disabled display back on and marks the story player as active,
    // so that the player sees it.
    if (!isEnabled)
        EnableDanmaku(true);
    isStoryPlayerActive = true;
    DanmakuData danmaku;
    danmaku.content = content;
    danmaku.type = DanmakuTypeName(type);
    danmaku.color = DanmakuColorName(color);
    danmaku.timestamp = VideoTime();
    danmaku.videoNodeId = currentVideoNodeId.empty() ? "default" : currentVideoNodeId;
    danmaku.userId = Device::DeviceId();
    danmaku.userName = LocalUserName;
    danmaku.isSelf = true;
    if (DanmakuNetworkManager* client = networkManager.Get()) {
        // Polling must not bring it back as someone else's.
        client->processedDanmakuKeys.Add(DanmakuNetworkManager::GenerateDanmakuKey(danmaku));
        // The key is recorded before this call, so it is already known if the comment comes back
        // quickly.
        client->SendDanmaku(danmaku);
    }
    videoNodeDanmakus[danmaku.videoNodeId].push_back(danmaku);
    ShowDanmaku(danmaku);
}

// Only passes the text to the client; nothing is stored or put on screen here. An empty node id is
// refused because the comment would belong to no clip.
void DanmakuManager::HandleSendDanmaku(std::string content) {
    DanmakuNetworkManager* client = networkManager.Get();
    if (!client || currentVideoNodeId.empty()) {
        LogManager::LogWarning("【弹幕系统】无法发送弹幕：网络管理器不可用或当前无视频节点ID", LogTag::Network);
        return;
    }
    client->SendDanmaku(content, currentVideoNodeId);
}

void DanmakuManager::HandleSendDanmakuWithInfo(DanmakuInfo info) {
    DanmakuNetworkManager* client = networkManager.Get();
    if (!client || currentVideoNodeId.empty()) {
        LogManager::LogWarning("【弹幕系统】无法发送弹幕：网络管理器不可用或当前无视频节点ID", LogTag::Network);
        return;
    }
    DanmakuData danmaku;
    danmaku.content = info.content;
    danmaku.videoNodeId = currentVideoNodeId;
    danmaku.type = DanmakuTypeName(info.type);
    danmaku.color = DanmakuColorName(info.color);
    // The sender is the client's user, whereas AddDanmakuToScreen uses the device id and a fixed
    // local name.
    danmaku.userId = client->userId;
    danmaku.userName = client->userName;
    danmaku.timestamp = VideoTime();
    // A speed of 1 means `defaultSpeed` canvas units per second.
    danmaku.speed = 1;
    client->SendDanmaku(danmaku);
}

std::vector<DanmakuData>& DanmakuManager::GetDanmakusForVideoNode(const std::string& videoNodeId) {
    if (auto stored = videoNodeDanmakus.find(videoNodeId); stored != videoNodeDanmakus.end())
        return stored->second;
    // Emptied on each such call, so what one caller put into the spare list does not reach the
    // next. Every unknown node shares this list, and a reference to it should not be kept.
    unstoredList.clear();
    return unstoredList;
}

}  // namespace Reelplot
