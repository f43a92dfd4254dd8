// Lock-cracking games that open while a clip plays: a clip's early hack successors, when it is prepared and each
// time it starts.

#include "player/handlers/hack_handler.h"
#include "player/video/video_playback_handler.h"
#include "story/variable_manager.h"

namespace Reelplot {

void VideoPlaybackHandler::RunEarlyHacksOf(const VideoNode& node, const std::shared_ptr<StoryData>& document,
                                           bool skipDisplayed) {
    HackHandler* hacks = hackHandler.Get();
    if (!hacks || !document)
        return;
    VariableManager* variables = VariableManager::Instance();
    std::vector<NodeRef<HackNode>> early;
    for (const std::string& id : node.nextNodeIds) {
        NodeRef<HackNode> hack = FindNodeRef<HackNode>(document, id);
        if (!hack || !hack->isActive || !hack->showEarly || !hack->CheckConditions(variables))
            continue;
        if (skipDisplayed && hacks->DisplayedHackNodes().contains(id))
            continue;
        early.push_back(std::move(hack));
    }
    if (!early.empty())
        hacks->RunEarlyHackNodes(early);
}

}  // namespace Reelplot
