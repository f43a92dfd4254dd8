#pragma once

#include "story/base_node.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/video_node.h"

#include <string>
#include <vector>

namespace Reelplot {

/// The systems and panels that a node switches and opens; only video, choice and card nodes carry them.
struct NodeSwitchLists {
    const std::vector<std::string>* activateSystems = nullptr;
    const std::vector<std::string>* deactivateSystems = nullptr;
    const std::vector<std::string>* openPanels = nullptr;

    static NodeSwitchLists Of(const BaseNode& node) {
        auto lists = [](const auto& kind) {
            return NodeSwitchLists{&kind.activateSystems, &kind.deactivateSystems, &kind.openPanels};
        };
        if (const auto* video = dynamic_cast<const VideoNode*>(&node))
            return lists(*video);
        if (const auto* choice = dynamic_cast<const ChoiceNode*>(&node))
            return lists(*choice);
        if (const auto* card = dynamic_cast<const CardNode*>(&node))
            return lists(*card);
        return {};
    }
};

}  // namespace Reelplot
