#pragma once

#include "story/bgm_node.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/effect_node.h"
#include "story/hack_node.h"
#include "story/jump_node.h"
#include "story/node_index.h"
#include "story/task_node.h"
#include "story/tip_node.h"
#include "story/variable_data.h"
#include "story/video_node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// One chapter's story document: its nodes by kind and its variable definitions. A constructed one, with nothing
/// read into it, is a valid chapter without nodes.
class StoryData {
public:
    std::vector<VideoNode> videoNodes;
    std::vector<ChoiceNode> choiceNodes;
    std::vector<BGMNode> bgmNodes;
    std::vector<CardNode> cardNodes;
    std::vector<JumpNode> jumpNodes;
    /// The definitions from which the variable store initialises the chapter's variables.
    std::vector<VariableData> variables;
    /// The node played when the chapter starts from its beginning.
    std::string startNodeId;
    /// Carried; nothing depends on it.
    std::string version = "1.0";
    std::vector<TipNode> tipNodes;
    std::vector<TaskNode> taskNodes;
    std::vector<HackNode> hackNodes;
    std::vector<EffectNode> effectNodes;

    /// The list of one kind of node.
    template <class Node>
    std::vector<Node>& Nodes();
    template <class Node>
    const std::vector<Node>& Nodes() const {
        return const_cast<StoryData*>(this)->Nodes<Node>();
    }

    /// The first node of its kind's list with exactly that id, or null. Constant time, whatever the chapter's size.
    /// The pointer is good until the list changes.
    template <class Node>
    Node* FindNode(std::string_view nodeId) {
        std::vector<Node>& nodes = Nodes<Node>();
        const std::ptrdiff_t at = IndexOf<Node>().Find(nodes, nodeId);
        return at < 0 ? nullptr : &nodes[static_cast<std::size_t>(at)];
    }
    template <class Node>
    const Node* FindNode(std::string_view nodeId) const {
        return const_cast<StoryData*>(this)->FindNode<Node>(nodeId);
    }

    /// After a node's id was changed in place: the lookups take the lists afresh.
    void InvalidateNodeIndex();

    template <class Fields>
    void Describe(Fields& f) {
        f("videoNodes", videoNodes);
        f("choiceNodes", choiceNodes);
        f("bgmNodes", bgmNodes);
        f("cardNodes", cardNodes);
        f("jumpNodes", jumpNodes);
        f("variables", variables);
        f("startNodeId", startNodeId);
        f("version", version);
        f("tipNodes", tipNodes);
        f("taskNodes", taskNodes);
        f("hackNodes", hackNodes);
        f("effectNodes", effectNodes);
    }

private:
    template <class Node>
    NodeIndex& IndexOf();

    struct Indexes {
        NodeIndex video, choice, bgm, card, jump, tip, task, hack, effect;
    };
    Indexes indexes;
};

/// A node of a document that stays usable as long as it is held, even once the document is no longer the running
/// one: it shares the document's ownership.
template <class Node>
using NodeRef = std::shared_ptr<Node>;

/// The node with that id in `story`, held together with the document, or null.
template <class Node>
NodeRef<Node> FindNodeRef(const std::shared_ptr<StoryData>& story, std::string_view nodeId) {
    if (!story)
        return nullptr;
    Node* node = story->FindNode<Node>(nodeId);
    return node ? NodeRef<Node>(story, node) : nullptr;
}

template <>
inline std::vector<VideoNode>& StoryData::Nodes<VideoNode>() {
    return videoNodes;
}
template <>
inline std::vector<ChoiceNode>& StoryData::Nodes<ChoiceNode>() {
    return choiceNodes;
}
template <>
inline std::vector<BGMNode>& StoryData::Nodes<BGMNode>() {
    return bgmNodes;
}
template <>
inline std::vector<CardNode>& StoryData::Nodes<CardNode>() {
    return cardNodes;
}
template <>
inline std::vector<JumpNode>& StoryData::Nodes<JumpNode>() {
    return jumpNodes;
}
template <>
inline std::vector<TipNode>& StoryData::Nodes<TipNode>() {
    return tipNodes;
}
template <>
inline std::vector<TaskNode>& StoryData::Nodes<TaskNode>() {
    return taskNodes;
}
template <>
inline std::vector<HackNode>& StoryData::Nodes<HackNode>() {
    return hackNodes;
}
template <>
inline std::vector<EffectNode>& StoryData::Nodes<EffectNode>() {
    return effectNodes;
}

template <>
inline NodeIndex& StoryData::IndexOf<VideoNode>() {
    return indexes.video;
}
template <>
inline NodeIndex& StoryData::IndexOf<ChoiceNode>() {
    return indexes.choice;
}
template <>
inline NodeIndex& StoryData::IndexOf<BGMNode>() {
    return indexes.bgm;
}
template <>
inline NodeIndex& StoryData::IndexOf<CardNode>() {
    return indexes.card;
}
template <>
inline NodeIndex& StoryData::IndexOf<JumpNode>() {
    return indexes.jump;
}
template <>
inline NodeIndex& StoryData::IndexOf<TipNode>() {
    return indexes.tip;
}
template <>
inline NodeIndex& StoryData::IndexOf<TaskNode>() {
    return indexes.task;
}
template <>
inline NodeIndex& StoryData::IndexOf<HackNode>() {
    return indexes.hack;
}
template <>
inline NodeIndex& StoryData::IndexOf<EffectNode>() {
    return indexes.effect;
}

}  // namespace Reelplot
