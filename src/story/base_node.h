#pragma once

#include "engine/base/vector2.h"
#include "story/variable_bound_overrides.h"
#include "story/vector2_field.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

class VariableManager;

/// The base of every node of a story document. Nodes link to each other by id through `nextNodeIds`, so a chapter
/// is a directed graph walked from its start node.
///
/// Every kind is constructed the same way: its own defaults, the base defaults, a fresh GUID as `nodeId`, then its
/// `Initialize`, then its caption as `title`. A document's values are then read over that.
class BaseNode {
public:
    /// A fresh GUID unless the document gives one.
    std::string nodeId;
    /// The author's name, for trace lines. Choice and background-music nodes leave it absent.
    std::optional<std::string> nodeName;
    /// The successors. A kind may give positions a meaning (a hack node: success first, failure second); an entry
    /// may also be a jump node id.
    std::vector<std::string> nextNodeIds;
    /// Choice, card, effect and hack nodes fail their conditions while this is false; video nodes do not look.
    bool isActive = true;
    /// Where the node sits in the authoring graph.
    Engine::Vector2 position;
    std::string title;
    /// The bounds that playing this node sets on variables.
    std::vector<VariableMaxOverride> maxDefaultValueOverrides;
    std::vector<VariableMinOverride> minDefaultValueOverrides;
    /// Reaching the node is a death.
    bool isDeadpoint = false;
    /// At this node the game returns to the last checkpoint.
    bool isResetToCP = false;

    virtual ~BaseNode() = default;

    /// Resets the node's own fields to their defaults; the base sets `nodeName` to the empty text.
    virtual void Initialize();

    /// Reaching the node saves a checkpoint.
    bool IsCheckpoint() const { return isCheckpoint; }

protected:
    BaseNode();
    BaseNode(const BaseNode&) = default;
    BaseNode(BaseNode&&) = default;
    BaseNode& operator=(const BaseNode&) = default;
    BaseNode& operator=(BaseNode&&) = default;

    template <class Fields>
    void DescribeBase(Fields& f) {
        f("nodeId", nodeId);
        f("nodeName", nodeName);
        f("nextNodeIds", nextNodeIds);
        f("isActive", isActive);
        DescribeVector2(f, "position", position);
        f("title", title);
        f("maxDefaultValueOverrides", maxDefaultValueOverrides);
        f("minDefaultValueOverrides", minDefaultValueOverrides);
        f("isDeadpoint", isDeadpoint);
        f("isCheckpoint", isCheckpoint);
        f("isResetToCP", isResetToCP);
    }

private:
    bool isCheckpoint = false;
};

}  // namespace Reelplot
