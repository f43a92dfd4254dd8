/*
 * Resets a background-music node's own fields to their declared defaults and gives a new node its
 * title.
 */
#include "story/bgm_node.h"

namespace Reelplot {

BGMNode::BGMNode() {
    Initialize();
    title = "BGM节点";
}

void BGMNode::Initialize() {
    static_cast<BGMNodeContent&>(*this) = BGMNodeContent{};
}

}  // namespace Reelplot
