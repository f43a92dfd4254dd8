/*
 * Resolves jumps within one loaded story document to the video node that carries the wanted jump
 * point. SetStoryData must hand over a document first: it indexes the jump points by id, and the
 * lookups read that index or walk the document's nodes. ProcessJump is the main path: it
 * recognises the two forms of jump, takes the jump point id from either and passes it to
 * FindJumpPointVideoNode. Failure is reported through the log and the return value, not by
 * exceptions of its own.
 */
#include "player/jump_manager.h"

#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {

JumpManager* JumpManager::Instance() {
    return SingleInstance<JumpManager>::FindOrCreate("JumpManager");
}

void JumpManager::Awake() {
    // When registration is refused, this object removes itself and returns before it can be marked
    // to survive scene loads.
    if (!SingleInstance<JumpManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    if (!Application::IsQuitting())
        DontDestroyOnLoad(Object());
}

void JumpManager::OnDestroy() {
    SingleInstance<JumpManager>::Unregister(*this);
}

void JumpManager::SetStoryData(std::shared_ptr<StoryData> storyData) {
    // Pointers are compared, not contents, so a held document that was edited in place does not
    // get its index rebuilt here.
    if (storyData == currentStoryData)
        return;
    currentStoryData = std::move(storyData);
    // Both containers are emptied before the null test, so handing over null also drops what
    // belonged to the previous document.
    jumpedToNodes.clear();
    jumpPointToNodeIdCache.clear();
    if (!currentStoryData)
        return;
    // When several video nodes share a jump point id, the last one wins: with nodes v1 and v2 both
    // carrying "p", the index ends with "p" -> v2.
    for (const VideoNode& node : currentStoryData->videoNodes)
        if (node.isJumpPoint && !node.jumpPointId.empty())
            jumpPointToNodeIdCache.insert_or_assign(node.jumpPointId, node.nodeId);
}

std::string JumpManager::ProcessJump(const std::string& nodeId) {
    LogManager::Log("[JumpManager] ========== ProcessJump 开始 ==========");
    LogManager::Log("[JumpManager] 输入节点ID: " + nodeId);
    if (!currentStoryData) {
        LogManager::LogError("JumpManager: 当前故事数据为空，无法处理跳转");
        return nodeId;
    }
    std::string jumpPointId;
    if (JumpNode::IsJumpNode(nodeId)) {
        // An id that yields no jump point becomes "", which FindJumpPointVideoNode rejects, so it
        // ends in the error below with the input returned.
        jumpPointId = JumpNode::ExtractJumpPointId(nodeId).value_or("");
    } else if (IsJsonJumpNode(nodeId)) {
        jumpPointId = GetJumpPointIdFromJsonNode(nodeId);
    } else {
        LogManager::Log("[JumpManager] 不是跳转节点，直接返回: " + nodeId);
        return nodeId;
    }
    const std::optional<std::string> target = FindJumpPointVideoNode(jumpPointId);
    if (!target || target->empty()) {
        LogManager::LogError("JumpManager: 未找到跳转点ID为 " + jumpPointId + " 的视频节点");
        return nodeId;
    }
    LogManager::Log("[JumpManager] ✓ 跳转: " + nodeId + " -> " + *target);
    return *target;
}

std::optional<std::string> JumpManager::FindJumpPointVideoNode(const std::string& jumpPointId) {
    if (jumpPointId.empty())
        return std::nullopt;
    if (const auto cached = jumpPointToNodeIdCache.find(jumpPointId); cached != jumpPointToNodeIdCache.end())
        return cached->second;
    // The scan catches a jump point that entered the held document after the index was filled. Its
    // result is not stored, so the next lookup scans again.
    if (currentStoryData)
        for (const VideoNode& node : currentStoryData->videoNodes)
            if (node.isJumpPoint && node.jumpPointId == jumpPointId)
                return node.nodeId;
    LogManager::LogWarning("[JumpManager] 在当前章节未找到跳转点 " + jumpPointId +
                           "。如果是跨章节跳转，请配置 targetChapterId");
    return std::nullopt;
}

bool JumpManager::IsJsonJumpNode(const std::string& nodeId) {
    if (!currentStoryData || nodeId.empty()) {
        LogManager::Log("[JumpManager] IsJsonJumpNode: currentStoryData或jumpNodes为null，返回false");
        return false;
    }
    const JumpNode* node = currentStoryData->FindNode<JumpNode>(nodeId);
    if (!node) {
        LogManager::Info(LogTag::General, "[JumpManager] IsJsonJumpNode: 节点 {} 不是跳转节点 (jumpNodes数量: {})",
                         nodeId, currentStoryData->jumpNodes.size());
        return false;
    }
    LogManager::Log("[JumpManager] IsJsonJumpNode: 节点 " + nodeId + " 是跳转节点，跳转点ID: " + node->jumpPointId);
    return true;
}

std::string JumpManager::GetJumpPointIdFromJsonNode(const std::string& nodeId) const {
    if (!currentStoryData)
        return "";
    const JumpNode* node = currentStoryData->FindNode<JumpNode>(nodeId);
    return node ? node->jumpPointId : "";
}

bool JumpManager::JumpPointExists(const std::string& jumpPointId) const {
    if (!currentStoryData)
        return false;
    for (const VideoNode& node : currentStoryData->videoNodes)
        if (node.isJumpPoint && node.jumpPointId == jumpPointId)
            return true;
    return false;
}

bool JumpManager::ValidateJumpPoints() {
    if (!currentStoryData)
        return false;
    bool valid = true;
    for (const JumpNode& node : currentStoryData->jumpNodes) {
        // A node with a target chapter is passed over, because its jump point is not expected in
        // this document.
        if (!node.targetChapterId.empty() || JumpPointExists(node.jumpPointId))
            continue;
        LogManager::LogError("JumpManager: 跳转节点 " + node.nodeId + " 引用的跳转点 " + node.jumpPointId + " 不存在");
        // The loop goes on after a failure, so one call logs each broken reference.
        valid = false;
    }
    return valid;
}

// Ids come in document order, and an id carried by two nodes appears twice.
std::vector<std::string> JumpManager::GetAllJumpPointIds() const {
    std::vector<std::string> ids;
    if (currentStoryData)
        for (const VideoNode& node : currentStoryData->videoNodes)
            if (node.isJumpPoint && !node.jumpPointId.empty())
                ids.push_back(node.jumpPointId);
    return ids;
}

std::string JumpManager::GetJumpPointDescription(const std::string& jumpPointId) const {
    if (currentStoryData)
        for (const VideoNode& node : currentStoryData->videoNodes)
            if (node.isJumpPoint && node.jumpPointId == jumpPointId)
                return node.jumpPointDescription;
    return "";
}

std::optional<std::string> JumpManager::ExtractConfigFileNameFromPath(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    // For "story/ch1.json" this leaves "story/ch1", and the part after the last '/' is "ch1". A
    // path without '/' is returned whole, less the extension.
    const std::string withoutExtension = Engine::ReplaceAll(path, ".json", "");
    const std::size_t slash = withoutExtension.rfind('/');
    return slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
}

bool JumpManager::IsJumpedToNode(const std::string& nodeId) const {
    return !nodeId.empty() && jumpedToNodes.contains(nodeId);
}

void JumpManager::ClearJumpedToNode(const std::string& nodeId) {
    if (!nodeId.empty())
        jumpedToNodes.erase(nodeId);
}

}  // namespace Reelplot
