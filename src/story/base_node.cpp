/*
 * Gives each new node a fresh GUID and resets its name to a present but empty text.
 */
#include "story/base_node.h"

#include "engine/platform/random.h"

namespace Reelplot {

BaseNode::BaseNode() : nodeId(Engine::NewGuid()) {}

void BaseNode::Initialize() {
    nodeName = std::string();
}

}  // namespace Reelplot
