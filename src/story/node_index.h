#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Reelplot {

/// Finds a node of one list by id in constant time, giving the first node with that id as a scan in list order
/// would. The index follows the list by itself when nodes are added, removed or the list is replaced; after
/// changing the id of a node inside the list, `Invalidate` it.
class NodeIndex {
public:
    /// The position of the first node in `nodes` whose `nodeId` is `nodeId`, or -1.
    template <class Node>
    std::ptrdiff_t Find(const std::vector<Node>& nodes, std::string_view nodeId) {
        if (!Follows(nodes))
            Rebuild(nodes);
        std::ptrdiff_t at = Position(nodeId);
        if (at >= 0 && nodes[static_cast<std::size_t>(at)].nodeId != nodeId) {
            Rebuild(nodes);
            at = Position(nodeId);
        }
        return at;
    }

    void Invalidate() { built = false; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    /// A list assigned anew may keep its storage and its size; its ends tell it apart.
    template <class Node>
    bool Follows(const std::vector<Node>& nodes) const {
        if (!built || listData != nodes.data() || listSize != nodes.size())
            return false;
        return nodes.empty() || (nodes.front().nodeId == firstId && nodes.back().nodeId == lastId);
    }
    std::ptrdiff_t Position(std::string_view nodeId) const;

    template <class Node>
    void Rebuild(const std::vector<Node>& nodes) {
        positions.clear();
        positions.reserve(nodes.size());
        // emplace keeps the first of several nodes with one id.
        for (std::size_t at = 0; at < nodes.size(); ++at)
            positions.emplace(nodes[at].nodeId, at);
        listData = nodes.data();
        listSize = nodes.size();
        firstId = nodes.empty() ? std::string() : nodes.front().nodeId;
        lastId = nodes.empty() ? std::string() : nodes.back().nodeId;
        built = true;
    }

    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> positions;
    bool built = false;
    const void* listData = nullptr;
    std::size_t listSize = 0;
    std::string firstId;
    std::string lastId;
};

}  // namespace Reelplot
