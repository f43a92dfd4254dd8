/*
 * Chooses the music for a video node from the links between nodes in the story document.
 * SmartPlayBGM asks the look-ups in a fixed order and hands a node it finds to ApplyFoundNode, or
 * a remembered one to PlayBGM. The nodes found are shared references that keep the whole document
 * alive.
 */
#include "progress/bgm_manager.h"

#include <algorithm>

namespace Reelplot {
namespace {

bool LeadsTo(const BGMNode& node, const std::string& videoNodeId) {
    return std::find(node.nextNodeIds.begin(), node.nextNodeIds.end(), videoNodeId) != node.nextNodeIds.end();
}

}  // namespace

BGMManager::NodeRef BGMManager::FindNodeById(const std::shared_ptr<StoryData>& storyData, const std::string& nodeId) {
    if (!storyData)
        return nullptr;
    // The reference returned shares ownership of the document but points at the node inside it, so
    // no node is copied and the document lives as long as the reference does.
    for (const BGMNode& node : storyData->bgmNodes)
        if (node.nodeId == nodeId)
            return NodeRef(storyData, &node);
    return nullptr;
}

BGMManager::NodeRef BGMManager::FindBGMConnectedToVideoNode(const std::string& videoNodeId,
                                                            const std::shared_ptr<StoryData>& storyData) {
    if (!storyData)
        return nullptr;
    for (const BGMNode& node : storyData->bgmNodes)
        if (LeadsTo(node, videoNodeId))
            return NodeRef(storyData, &node);
    return nullptr;
}

bool BGMManager::IsCurrentBGMConnectedToVideoNode(const std::string& videoNodeId,
                                                  const std::shared_ptr<StoryData>& storyData) const {
    // Tests the current node's own links; the document only has to be present, and silence gives
    // false.
    return storyData && currentNode && LeadsTo(*currentNode, videoNodeId);
}

std::optional<std::string> BGMManager::ApplyFoundNode(const NodeRef& node) {
    const BGMNodeAction action = node->action;
    const std::string nodeId = node->nodeId;
    ApplyBGMNodeAction(node);
    if (action == BGMNodeAction::StopPlayback)
        return std::nullopt;
    if (action == BGMNodeAction::PlayAudio)
        return nodeId;
    // Any other action names no music of its own, so the answer is whatever is current after it
    // was applied.
    return currentNode ? std::optional<std::string>(currentNode->nodeId) : std::nullopt;
}

std::optional<std::string> BGMManager::SmartPlayBGM(const VideoNode* videoNode,
                                                    const std::shared_ptr<StoryData>& storyData) {
    if (!videoNode || !storyData)
        return std::nullopt;
    // A music node the video node links to wins over one that links to it. Ids of other nodes are
    // passed over: with links "v2" and "b3", where only "b3" is a music node, "b3" is applied.
    for (const std::string& nextId : videoNode->nextNodeIds)
        if (const NodeRef outgoing = FindNodeById(storyData, nextId))
            return ApplyFoundNode(outgoing);
    if (const NodeRef incoming = FindBGMConnectedToVideoNode(videoNode->nodeId, storyData))
        return ApplyFoundNode(incoming);
    // With no music node linked either way, the current music simply carries on.
    if (currentNode)
        return currentNode->nodeId;
    // Nothing is current, so the remembered node is looked up by id in this document; a node of
    // another story is not found and stays unplayed.
    if (lastPlayedBGMNode && !lastStateWasNoBGM) {
        const NodeRef remembered = FindNodeById(storyData, lastPlayedBGMNode->nodeId);
        if (!remembered)
            return std::nullopt;
        PlayBGM(remembered);
        return remembered->nodeId;
    }
    return std::nullopt;
}

void BGMManager::RestoreBGMFromSavedState(const std::shared_ptr<StoryData>& storyData) {
    if (!storyData || !lastPlayedBGMNode)
        return;
    if (const NodeRef remembered = FindNodeById(storyData, lastPlayedBGMNode->nodeId))
        PlayBGM(remembered);
}

}  // namespace Reelplot
