#pragma once

#include "story/base_node.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// A jump to a jump point: a video node whose `isJumpPoint` is set and whose `jumpPointId` matches.
class JumpNode final : public BaseNode {
public:
    std::string jumpPointId;
    std::string description;
    /// The jump is in force.
    bool jumpPointActive = true;
    /// The chapter that holds the jump point; empty for the current one.
    std::string targetChapterId;

    JumpNode();

    void Initialize() override;

    /// A jump can also be asked for by a node id of the form "[跳转节点]" + jump point id.
    static bool IsJumpNode(std::string_view nodeId);
    /// The jump point id of such an id; nothing for any other id.
    static std::optional<std::string> ExtractJumpPointId(std::string_view nodeId);
    static std::string CreateJumpNodeId(std::string_view jumpPointId);

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("jumpPointId", jumpPointId);
        f("description", description);
        f("jumpPointActive", jumpPointActive);
        f("targetChapterId", targetChapterId);
    }
};

}  // namespace Reelplot
