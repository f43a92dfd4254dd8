/*
 * Passes calls made on the player to the handler fields filled while enabling, with the arguments
 * unchanged and the handler's result returned where there is one. A call that finds its field
 * empty does not throw: it logs, and callers that expect a value get false or an empty set.
 * ClearTaskUI and CloseAllDialogs skip the log, and HandleEndpointNode falls back to the chapter
 * selection. The only player state written directly here is pausedByApplication, in PauseStory and
 * ResumeStory.
 */
#include "foundation/log_manager.h"
#include "player/handlers/ad_handler.h"
#include "player/handlers/card_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/endpoint_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/memory_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/handlers/task_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/pause_handler.h"
#include "player/resource_cleanup_handler.h"
#include "player/shop_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"

namespace Reelplot {

// The facade: each operation reaches the handler of its kind, or says that it is missing and does nothing.

void StoryPlayer::PlayNode(const std::string& nodeId, bool applyEffects) {
    if (nodePlaybackHandler)
        nodePlaybackHandler->PlayNode(nodeId, applyEffects);
    else
        LogManager::LogError("【PlayNode】❌ NodePlaybackHandler 未初始化！无法播放节点", LogTag::StoryPlayer);
}

// Goes to the processing handler, whereas PlayNode goes to the playback handler; the two are
// separate entry points and can be missing independently of each other.
void StoryPlayer::ProcessNode(const std::string& nodeId, bool applyEffects, const std::string& source) {
    if (nodeProcessingHandler)
        nodeProcessingHandler->ProcessNode(nodeId, applyEffects, source);
    else
        LogManager::LogError("【ProcessNode】❌ NodeProcessingHandler 未初始化！无法处理节点", LogTag::StoryPlayer);
}

// The node comes by value, so moving it on gives up this method's own reference and leaves the
// caller's intact.
void StoryPlayer::ProcessNextNode(NodeRef<VideoNode> currentNode, bool forceAdvance, const std::string& source) {
    if (nodeProcessingHandler)
        nodeProcessingHandler->ProcessNextNode(std::move(currentNode), forceAdvance, source);
    else
        LogManager::LogError("【ProcessNextNode】NodeProcessingHandler 未初始化，无法处理节点", LogTag::StoryPlayer);
}

void StoryPlayer::JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset) {
    if (jumpHandler)
        jumpHandler->JumpToNode(nodeId, applyEffects, isReset);
    else
        LogManager::LogError("JumpHandler未初始化，无法执行跳转", LogTag::StoryPlayer);
}

void StoryPlayer::PauseStory() {
    // A screen that pauses the story while the application's return is still due takes the pause over: the return
    // then leaves the story paused under that screen, which resumes it when it closes.
    pausedByApplication = false;
    // The flag is already cleared here, even when the handler is missing. Code that pauses for the
    // application through this method therefore has to set the flag after the call, or the call
    // wipes it.
    if (pauseHandler)
        pauseHandler->PauseStory();
    else
        LogManager::LogError("PauseHandler未初始化，无法暂停", LogTag::StoryPlayer);
}

void StoryPlayer::ResumeStory() {
    // Whoever resumes ends the application's pause: a pause that follows is someone else's.
    pausedByApplication = false;
    if (pauseHandler)
        pauseHandler->ResumeStory();
    else
        LogManager::LogError("PauseHandler未初始化，无法恢复", LogTag::StoryPlayer);
}

void StoryPlayer::TriggerVideoFinished() {
    if (videoPlaybackHandler)
        videoPlaybackHandler->TriggerVideoFinished();
    else
        LogManager::LogWarning("【TriggerVideoFinished】VideoPlaybackHandler 未初始化，无法触发视频完成事件",
                               LogTag::StoryPlayer);
}

void StoryPlayer::HandleDeadpoint() {
    if (deathHandler)
        deathHandler->HandleDeadpoint();
    else
        LogManager::LogError("【StoryPlayer】DeathHandler未初始化，无法处理死亡点", LogTag::StoryPlayer);
}

// Served by the card handler, unlike ProcessNextNode, which takes the node being left and goes to
// node processing; here the caller already names the next node.
void StoryPlayer::PlayNextNode(const std::string& nextNodeId, const std::string& lastCardNode) {
    if (cardHandler)
        cardHandler->PlayNextNode(nextNodeId, lastCardNode);
    else
        LogManager::LogError("【PlayNextNode】❌ CardHandler 未初始化！无法播放下一个节点", LogTag::StoryPlayer);
}

void StoryPlayer::ShowTaskNode(NodeRef<TaskNode> node) {
    if (taskHandler)
        taskHandler->ShowTaskNode(std::move(node));
    else
        LogManager::LogError("TaskHandler未初始化，无法显示任务节点", LogTag::StoryPlayer);
}

// With no task handler this does nothing and logs nothing, so cleanup code can call it without
// checking first.
void StoryPlayer::ClearTaskUI() {
    if (taskHandler)
        taskHandler->ClearTaskUI();
}

void StoryPlayer::HandleTipButtonClicked(NodeRef<TipNode> tipNode) {
    if (tipHandler)
        tipHandler->HandleTipButtonClicked(std::move(tipNode));
    else
        LogManager::LogError("TipHandler未初始化，无法处理提示按钮点击", LogTag::StoryPlayer);
}

// False can come from the handler or from its absence; only the absence is logged here.
bool StoryPlayer::PlayMemory(const std::string& memoryId) {
    if (memoryHandler)
        return memoryHandler->PlayMemory(memoryId);
    LogManager::LogError("MemoryHandler未初始化，无法播放记忆", LogTag::StoryPlayer);
    return false;
}

void StoryPlayer::StopMemory() {
    if (memoryHandler)
        memoryHandler->StopMemory();
    else
        LogManager::LogError("MemoryHandler未初始化，无法停止记忆", LogTag::StoryPlayer);
}

// Shares its handler with ForceCleanupAllResources, so when that one is missing both do nothing
// beyond a warning.
void StoryPlayer::ClearCurrentStory() {
    if (resourceCleanupHandler)
        resourceCleanupHandler->ClearCurrentStory();
    else
        LogManager::LogWarning("【StoryPlayer】ResourceCleanupHandler未初始化，无法清理当前故事", LogTag::StoryPlayer);
}

void StoryPlayer::ForceCleanupAllResources() {
    if (resourceCleanupHandler)
        resourceCleanupHandler->ForceCleanupAllResources();
    else
        LogManager::LogWarning("【StoryPlayer】ResourceCleanupHandler未初始化，无法清理资源", LogTag::StoryPlayer);
}

void StoryPlayer::HandleNonEndpointNode(NodeRef<VideoNode> node) {
    if (nodeRoutingHandler)
        nodeRoutingHandler->HandleNonEndpointNode(std::move(node));
    else
        LogManager::LogError("【HandleNonEndpointNode】❌ NodeRoutingHandler 未初始化！无法处理节点路由",
                             LogTag::StoryPlayer);
}

std::set<std::string> StoryPlayer::GetNextNodesRecursively(const std::string& nodeId, int maxDepth, int currentDepth,
                                                           std::set<std::string> visitedNodes) {
    // An empty set can therefore mean that the handler is missing as well as that it found no
    // nodes; the log tells the two apart.
    if (!nodeRoutingHandler) {
        LogManager::LogError("NodeRoutingHandler未初始化，无法获取后续节点", LogTag::StoryPlayer);
        return {};
    }
    // The handler gets a pointer to this method's own copy of the visited set. If the caller
    // passes {a} and the handler adds b, the caller's set is still {a}; only the returned set
    // carries results back. The copy dies with this call, so the pointer must not be kept.
    return nodeRoutingHandler->GetNextNodesRecursively(nodeId, maxDepth, currentDepth, &visitedNodes);
}

void StoryPlayer::HandleAdCard(NodeRef<CardNode> cardNode, const std::string& targetNodeId) {
    if (adHandler)
        adHandler->HandleAdCard(std::move(cardNode), targetNodeId);
    else
        LogManager::LogError("【StoryPlayer】AdHandler未初始化，无法处理广告卡牌", LogTag::StoryPlayer);
}

void StoryPlayer::OpenShop() {
    if (shopHandler)
        shopHandler->OpenShop();
    else
        LogManager::LogError("ShopHandler未初始化，无法打开商店", LogTag::StoryPlayer);
}

// Silent without a dialogue handler, like ClearTaskUI.
void StoryPlayer::CloseAllDialogs() {
    if (dialogHandler)
        dialogHandler->CloseAllDialogs();
}

void StoryPlayer::HandleEndpointNode(NodeRef<VideoNode> node) {
    // The node is tested before its id is read, so a null node is logged as "null" and still goes
    // on to the handler or the fallback.
    LogManager::Info(LogTag::StoryPlayer, "【StoryPlayer】开始处理终点节点 - node: {0}, endpointHandler: {1}",
                     node ? node->nodeId : std::string("null"), endpointHandler ? "已设置" : "null");
    if (endpointHandler) {
        // The return below keeps the two paths exclusive; without it the chapter selection would
        // also open after the handler had dealt with the endpoint.
        endpointHandler->HandleEndpointNode(node);
        return;
    }
    // The fallback takes no node, so it runs the same way whichever endpoint was reached.
    ShowChapterSelectWithoutEndpointHandler();
}

}  // namespace Reelplot
