/*
 * Looks an id up in the index as last built; Find handles stale entries.
 */
#include "story/node_index.h"

namespace Reelplot {

std::ptrdiff_t NodeIndex::Position(std::string_view nodeId) const {
    const auto found = positions.find(nodeId);
    return found == positions.end() ? -1 : static_cast<std::ptrdiff_t>(found->second);
}

}  // namespace Reelplot
