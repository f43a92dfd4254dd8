// The one preload slot: while a clip is being started, the clip most likely to come next is loaded and prepared (its
// first picture decoded), so that its node starts without waiting for its load.

#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/jump_manager.h"
#include "player/video/video_playback_handler.h"

namespace Reelplot {
namespace {

/// The jump resolved to a playable video, or null; a jump that resolves to nothing ends the search there. The jump
/// manager keeps the document it is given, so only a document held by its owner is handed over.
const VideoNode* ResolveJump(const std::string& jumpId, const std::shared_ptr<StoryData>& data) {
    JumpManager* jumps = data ? JumpManager::Instance() : nullptr;
    if (!jumps)
        return nullptr;
    jumps->SetStoryData(data);
    const std::string target = jumps->ProcessJump(jumpId);
    if (target.empty() || target == jumpId)
        return nullptr;
    const VideoNode* video = data->FindNode<VideoNode>(target);
    return video && !video->isBlackScreen ? video : nullptr;
}

}  // namespace

const VideoNode* VideoPlaybackHandler::FindFirstNonBlackVideoNode(const std::string& nodeId,
                                                                  std::set<std::string>& visited, int depth,
                                                                  const StoryData* data) const {
    if (!data || depth > PreloadMaxDepth || nodeId.empty() || visited.contains(nodeId))
        return nullptr;
    visited.insert(nodeId);
    if (data->FindNode<BGMNode>(nodeId))
        return nullptr;
    const auto firstOf = [&](const std::vector<std::string>& successors) -> const VideoNode* {
        for (const std::string& next : successors)
            if (const VideoNode* found = FindFirstNonBlackVideoNode(next, visited, depth + 1, data))
                return found;
        return nullptr;
    };
    if (const VideoNode* video = data->FindNode<VideoNode>(nodeId))
        return video->isBlackScreen ? firstOf(video->nextNodeIds) : video;
    std::shared_ptr<StoryData> owned = Document();
    if (owned.get() != data)
        owned = nullptr;
    if (JumpNode::IsJumpNode(nodeId))
        return ResolveJump(nodeId, owned);
    if (const JumpNode* jump = data->FindNode<JumpNode>(nodeId); jump && jump->targetChapterId.empty())
        return ResolveJump(JumpNode::CreateJumpNodeId(jump->jumpPointId), owned);
    if (const ChoiceNode* choice = data->FindNode<ChoiceNode>(nodeId); choice && !choice->nextNodeIds.empty())
        return firstOf(choice->nextNodeIds);
    if (const CardNode* card = data->FindNode<CardNode>(nodeId); card && !card->nextNodeIds.empty())
        return firstOf(card->nextNodeIds);
    return nullptr;
}

const VideoNode* VideoPlaybackHandler::GetNextVideoNodeForPreload(const VideoNode* currentNode) const {
    const std::shared_ptr<StoryData> document = Document();
    if (!document || !currentNode || document->videoNodes.empty() || currentNode->nextNodeIds.empty())
        return nullptr;
    std::set<std::string> visited;
    for (const std::string& next : currentNode->nextNodeIds)
        if (const VideoNode* found = FindFirstNonBlackVideoNode(next, visited, 0, document.get()))
            return found;
    return nullptr;
}

void VideoPlaybackHandler::StartPreloadNextVideo(const VideoNode* currentNode) {
    const VideoNode* next = GetNextVideoNodeForPreload(currentNode);
    if (!next || next->videoClipPath.empty())
        return;
    LoadIntoPreloadSlot(next->nodeId, next->videoClipPath);
}

void VideoPlaybackHandler::RegisterPreloadedClipForNode(const std::string& nodeId, const std::string& videoClipPath) {
    if (nodeId.empty() || videoClipPath.empty())
        return;
    LoadIntoPreloadSlot(nodeId, videoClipPath);
}

void VideoPlaybackHandler::LoadIntoPreloadSlot(const std::string& nodeId, const std::string& videoClipPath) {
    LoadManager* loader = LoadManager::Instance();
    if (!loader)
        return;
    loader->LoadAsync<VideoClip>(NormalizeClipPath(videoClipPath), WhileAlive(this, [this, nodeId](VideoClipRef clip) {
                                     if (!clip)
                                         return;
                                     preloadedNextNodeId = nodeId;
                                     preloadedNextClip = std::move(clip);
                                     PrepareAhead(*preloadedNextClip);
                                 }));
}

void VideoPlaybackHandler::PrepareAhead(const VideoClip& clip) {
    VideoPlayer* ahead = preloadPlayer.Get();
    if (!ahead) {
        GameObject& holder = GameObject::Create("PreloadPlayer", &Object());
        ahead = &holder.AddComponent<VideoPlayer>();
        // Nothing of it is seen or heard: it only holds the decoded first picture.
        ahead->SetRenderMode(VideoRenderMode::ApiOnly);
        ahead->SetAudioOutputMode(VideoAudioOutputMode::None);
        preloadPlayer = ahead;
    }
    if (ahead->Clip() == clip && ahead->Clip())
        return;  // already being prepared
    ahead->SetClip(clip);
    ahead->Prepare();
}

void VideoPlaybackHandler::ReleasePreparedAhead() {
    if (VideoPlayer* ahead = preloadPlayer.Get())
        ahead->SetClip({});
}

void VideoPlaybackHandler::HandOverPreparedAhead(VideoPlayer* screenPlayer) {
    // The screen's player plays on from the decoding prepared ahead, its first picture already there, instead of
    // opening and decoding the clip again; whatever else the preload held is let go of.
    VideoPlayer* ahead = preloadPlayer.Get();
    if (ahead && screenPlayer && screenPlayer->TakeDecodingFrom(*ahead))
        LogManager::Log("[VideoPlaybackHandler] 预加载解码交给屏幕播放器", LogTag::StoryPlayer);
    ReleasePreparedAhead();
}

bool VideoPlaybackHandler::TryConsumePreloadedClip(const std::string& nodeId, VideoClipRef& clip) {
    clip = nullptr;
    if (nodeId.empty() || nodeId != preloadedNextNodeId || !preloadedNextClip)
        return false;
    clip = std::move(preloadedNextClip);
    preloadedNextClip = nullptr;
    preloadedNextNodeId.clear();
    LogManager::Log("[VideoPlaybackHandler] 预加载命中，秒开节点: " + nodeId, LogTag::StoryPlayer);
    return true;
}

}  // namespace Reelplot
