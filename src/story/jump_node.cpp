/*
 * Builds jump nodes in a blank, active state and converts between jump point ids and prefixed node
 * ids. Testing, extracting and creating share one prefix constant, so an id survives the round
 * trip.
 */
#include "story/jump_node.h"

namespace Reelplot {
namespace {

constexpr std::string_view jumpNodePrefix = "[跳转节点]";

}  // namespace

JumpNode::JumpNode() {
    Initialize();
    title = "跳转节点";
}

void JumpNode::Initialize() {
    BaseNode::Initialize();
    jumpPointId.clear();
    description.clear();
    targetChapterId.clear();
    jumpPointActive = true;
}

bool JumpNode::IsJumpNode(std::string_view nodeId) {
    return nodeId.starts_with(jumpNodePrefix);
}

std::optional<std::string> JumpNode::ExtractJumpPointId(std::string_view nodeId) {
    if (!IsJumpNode(nodeId))
        return std::nullopt;
    // The prefix on its own gives an empty id, not nothing.
    return std::string(nodeId.substr(jumpNodePrefix.size()));
}

std::string JumpNode::CreateJumpNodeId(std::string_view jumpPointId) {
    return std::string(jumpNodePrefix) + std::string(jumpPointId);
}

}  // namespace Reelplot
