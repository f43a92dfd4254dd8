/*
 * Remembers which nodes were visited, as sets of node ids grouped by chapter, in two separate
 * maps: one is written to storage, the other, for skipping, lives only in memory. One registered
 * instance holds both. `Awake` registers it and keeps it across scenes, `Start` loads the stored
 * map, marking or clearing nodes there saves it, and `OnDestroy` saves once more before
 * unregistering.
 */
#include "player/video/video_speed_manager.h"

#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"

#include <stdexcept>
#include <vector>

namespace Reelplot {
namespace {

struct SerializedChapterData {
    std::string chapterId;
    std::vector<std::string> visitedNodes;

    // The strings name the fields in the stored JSON, so changing one would cut the code off from
    // state already saved.
    template <class Fields>
    void Describe(Fields& f) {
        f("chapterId", chapterId);
        f("visitedNodes", visitedNodes);
    }
};

struct SerializedVisitedNodes {
    std::vector<SerializedChapterData> chapterData;

    template <class Fields>
    void Describe(Fields& f) {
        f("chapterData", chapterData);
    }
};

bool Contains(const std::map<std::string, std::set<std::string>>& sets, const std::string& chapterId,
              const std::string& nodeId) {
    if (chapterId.empty() || nodeId.empty())
        return false;
    const auto chapter = sets.find(chapterId);
    return chapter != sets.end() && chapter->second.contains(nodeId);
}

}  // namespace

VideoSpeedManager* VideoSpeedManager::Instance() {
    // The existing instance is looked up before the quitting check, so it can still be reached
    // during shutdown; only creating a new one is refused then, and callers must be ready for
    // null.
    if (VideoSpeedManager* found = SingleInstance<VideoSpeedManager>::Find())
        return found;
    if (Application::IsQuitting())
        return nullptr;
    Engine::LogWarning("【视频加速】场景中不存在VideoSpeedManager实例，正在创建新实例...");
    return SingleInstance<VideoSpeedManager>::FindOrCreate("VideoSpeedManager");
}

void VideoSpeedManager::Awake() {
    if (!SingleInstance<VideoSpeedManager>::Register(*this)) {
        // The flag makes `Start` and `OnDestroy` do nothing on the extra object, so its own map is
        // not saved over the registered instance's state.
        isDuplicate = true;
        LogManager::Log("【视频加速】场景中存在多个VideoSpeedManager实例，正在销毁重复实例: " + Object().Name());
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void VideoSpeedManager::Start() {
    if (!isDuplicate)
        LoadVideoSpeedState();
}

void VideoSpeedManager::OnDestroy() {
    if (isDuplicate || SingleInstance<VideoSpeedManager>::Registered() != this)
        return;
    SaveVideoSpeedState();
    SingleInstance<VideoSpeedManager>::Unregister(*this);
}

bool VideoSpeedManager::IsNodeVisited(const std::string& chapterId, const std::string& nodeId) const {
    return Contains(visitedNodes, chapterId, nodeId);
}

void VideoSpeedManager::MarkNodeAsVisited(const std::string& chapterId, const std::string& nodeId) {
    if (chapterId.empty() || nodeId.empty())
        return;
    // The set ignores a repeated node, yet the whole state is still written on each call.
    visitedNodes[chapterId].insert(nodeId);
    SaveVideoSpeedState();
}

void VideoSpeedManager::ClearChapterVisitedNodes(const std::string& chapterId) {
    // `erase` returns 0 for a chapter with no entry, and then storage is not touched.
    if (visitedNodes.erase(chapterId) > 0)
        SaveVideoSpeedState();
}

void VideoSpeedManager::ClearAllVisitedNodes() {
    visitedNodes.clear();
    SaveVideoSpeedState();
}

int VideoSpeedManager::GetVisitedNodeCount(const std::string& chapterId) const {
    const auto chapter = visitedNodes.find(chapterId);
    return chapter == visitedNodes.end() ? 0 : static_cast<int>(chapter->second.size());
}

bool VideoSpeedManager::IsNodeVisitedForSkip(const std::string& chapterId, const std::string& nodeId) const {
    return Contains(skipVisitedNodes, chapterId, nodeId);
}

void VideoSpeedManager::MarkNodeAsVisitedForSkip(const std::string& chapterId, const std::string& nodeId) {
    if (chapterId.empty() || nodeId.empty())
        return;
    skipVisitedNodes[chapterId].insert(nodeId);
}

void VideoSpeedManager::ClearSkipVisitedNodes() {
    skipVisitedNodes.clear();
}

void VideoSpeedManager::ClearChapterSkipVisitedNodes(const std::string& chapterId) {
    skipVisitedNodes.erase(chapterId);
}

void VideoSpeedManager::LoadVideoSpeedState() {
    visitedNodes.clear();
    if (!StorageManager::HasKey(VideoSpeedStateKey))
        return;
    const auto parsed =
        ParseRecord<SerializedVisitedNodes>(StorageManager::GetString(VideoSpeedStateKey), JsonReading::Strict);
    if (!parsed.Ok()) {
        LogManager::LogError("【视频加速】加载状态时出错: " + parsed.error);
        return;
    }
    // A record replaces what was read earlier for the same chapter, and repeated nodes collapse:
    // records for c1 with [a, a] and then [b] leave {b}.
    for (const SerializedChapterData& chapter : parsed.value.chapterData)
        visitedNodes[chapter.chapterId] = {chapter.visitedNodes.begin(), chapter.visitedNodes.end()};
}

void VideoSpeedManager::SaveVideoSpeedState() const {
    // A `std::exception` thrown while the text is built or stored is logged and goes no further,
    // so marking a node or destroying the object carries on.
    try {
        SerializedVisitedNodes document;
        for (const auto& [chapterId, nodes] : visitedNodes)
            document.chapterData.push_back({chapterId, {nodes.begin(), nodes.end()}});
        StorageManager::SetString(VideoSpeedStateKey, WriteJson(WriteRecord(document)));
        StorageManager::Save();
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("【视频加速】保存状态时出错: ") + error.what());
    }
}

}  // namespace Reelplot
