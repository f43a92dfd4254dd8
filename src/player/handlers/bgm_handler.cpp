/*
 * Carries out a music node in a fixed order: a dead end goes to the story player and nothing else
 * happens; otherwise the node's maximum overrides are applied, the remembered node id is updated,
 * and the node is handed to the music manager. GetCurrentBGMNode later turns that id back into a
 * node of the current story.
 */
#include "player/handlers/bgm_handler.h"

#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "progress/bgm_manager.h"
#include "story/variable_manager.h"

#include <exception>
#include <utility>

namespace Reelplot {

void BGMHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                            Handle<StoryPlayer> playerRef) {
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
    storyPlayer = std::move(playerRef);
}

void BGMHandler::PlayBGMNode(NodeRef<BGMNode> node) {
    if (!node)
        return;
    if (node->isDeadpoint) {
        if (StoryPlayer* player = storyPlayer.Get()) {
            // The id is set first, so the player has been given this node before it handles the
            // dead end.
            player->SetCurrentNodeIdForHandler(node->nodeId);
            player->HandleDeadpoint();
        }
        return;
    }
    ApplyMaxOverrides(*node);

    // The handler keeps which node started the music; what each action does to the music is the manager's.
    switch (node->action) {
    case BGMNodeAction::PausePlayback:
    case BGMNodeAction::ResumePlayback: break;
    case BGMNodeAction::StopPlayback: ClearCurrentBGMNodeId(); break;
    case BGMNodeAction::PlayAudio:
    // An unlisted action counts as play.
    default:
        // A play node whose path means stop forgets the id, as StopPlayback does.
        if (IsStopAudioClipPath(node->audioClipPath))
            ClearCurrentBGMNodeId();
        else
            currentBGMNodeId = node->nodeId;
        break;
    }
    if (BGMManager* music = BGMManager::Instance())
        music->ApplyBGMNodeAction(node);
}

void BGMHandler::ApplyMaxOverrides(const BGMNode& node) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    try {
        SetOverriddenMaxima(*variables, node.maxDefaultValueOverrides);
    } catch (const std::exception& error) {
        // A failed override is only logged, so PlayBGMNode still goes on to the music.
        LogManager::LogError(std::string("应用BGM节点最大默认值覆盖时出错: ") + error.what(), LogTag::StoryPlayer);
    }
}

NodeRef<BGMNode> BGMHandler::GetCurrentBGMNode() const {
    // A chapter loaded later reaches the story player, not necessarily the document this handler was given.
    const std::shared_ptr<StoryData>& story =
        storyPlayer && storyPlayer->storyData ? storyPlayer->storyData : storyData;
    if (!currentBGMNodeId || !story)
        return nullptr;
    return FindNodeRef<BGMNode>(story, *currentBGMNodeId);
}

bool BGMHandler::IsStopAudioClipPath(std::string_view path) {
    return BGMManager::IsStopAudioClipPath(path);
}

}  // namespace Reelplot
