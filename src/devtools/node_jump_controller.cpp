#include "devtools/node_jump_controller.h"

#include "devtools/web_paste_bridge.h"
#include "engine/input/input.h"
#include "engine/input/text_entry.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/debug_commands.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "loading/load_manager.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "story/story_data.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

constexpr float statusSeconds = 3;

bool InPreviewMode() {
    LoadManager* loads = LoadManager::Instance();
    return loads && loads->IsWebGLPreviewMode();
}

}  // namespace

NodeJumpController* NodeJumpController::Instance() {
    return SingleInstance<NodeJumpController>::Find();
}

void NodeJumpController::Awake() {
    if (!SingleInstance<NodeJumpController>::Registered())
        SingleInstance<NodeJumpController>::Register(*this);
    if (!webPasteBridge) {
        webPasteBridge = GetComponent<WebPasteBridge>();
        if (!webPasteBridge)
            webPasteBridge = Object().GetComponentInChildren<WebPasteBridge>(true);
    }
    if (InPreviewMode() && !Object().ActiveSelf())
        Object().SetActive(true);
    RegisterCommands();
}

void NodeJumpController::Start() {
    if (jumpPanel)
        isPanelActive = false;
    if (nodeIdInput)
        if (auto* placeholder = dynamic_cast<Engine::Text*>(nodeIdInput->Placeholder()))
            placeholder->SetText("输入节点ID...");
    UpdateCurrentNodeDisplay();
    WireListeners();
}

void NodeJumpController::WireListeners() {
    if (jumpButton)
        jumpButton->onClick.Add(this, &NodeJumpController::OnJumpButtonClicked);
    if (closeButton)
        closeButton->onClick.Add(this, &NodeJumpController::OnCloseButtonClicked);
    if (nodeIdInput)
        nodeIdInput->onEndEdit.Add(this, &NodeJumpController::OnNodeIdInputEndEdit);
}

void NodeJumpController::RegisterCommands() {
    DebugCommands& commands = DebugCommands::Current();
    commands.Register(this, "NodeJumpController.ToggleJumpPanel", "打开或关闭节点跳转器", [this](const std::string&) {
        ToggleJumpPanel();
        return DebugCommandResult::Done(isPanelActive ? "已打开" : "已关闭");
    });
    commands.Register(this, "NodeJumpController.JumpToNode", "跳转到节点 <节点ID或日志行>",
                      [this](const std::string& argument) {
                          if (Engine::Trim(argument).empty())
                              return DebugCommandResult::Failed("节点ID不能为空");
                          JumpToNode(argument);
                          return DebugCommandResult::Done(statusText ? statusText->GetText() : "已请求跳转");
                      });
}

void NodeJumpController::Update() {
    if (InPreviewMode() && !Object().ActiveSelf())
        Object().SetActive(true);
    if (Engine::Input::GetKeyDown(toggleKey))
        ToggleJumpPanel();
}

void NodeJumpController::OnDestroy() {
    SingleInstance<NodeJumpController>::Unregister(*this);
    DebugCommands::Current().UnregisterAllOf(this);
    if (jumpButton)
        jumpButton->onClick.RemoveAllOf(this);
    if (closeButton)
        closeButton->onClick.RemoveAllOf(this);
    if (nodeIdInput)
        nodeIdInput->onEndEdit.RemoveAllOf(this);
}

// ---- The panel ----

void NodeJumpController::ToggleJumpPanel() {
    if (!jumpPanel)
        return;
    isPanelActive = !isPanelActive;
    jumpPanel->SetActive(isPanelActive);
    if (!isPanelActive) {
        if (webPasteBridge)
            webPasteBridge->StopListening();
        return;
    }
    UpdateCurrentNodeDisplay();
    if (nodeIdInput) {
        nodeIdInput->SetText("");
        nodeIdInput->ActivateInputField();
        if (webPasteBridge)
            webPasteBridge->BeginListening(nodeIdInput.Get());
    }
}

void NodeJumpController::ShowJumpPanel() {
    if (!isPanelActive)
        ToggleJumpPanel();
}

void NodeJumpController::HideJumpPanel() {
    if (isPanelActive)
        ToggleJumpPanel();
}

void NodeJumpController::UpdateCurrentNodeDisplay() {
    if (!currentNodeText || !storyPlayer)
        return;
    const std::string& current = storyPlayer->currentNodeId;
    currentNodeText->SetText(current.empty() ? std::string("无当前节点") : "当前节点: " + current);
}

void NodeJumpController::ShowStatus(const std::string& message, Color color) {
    if (!statusText)
        return;
    statusText->SetText(message);
    statusText->SetColor(color);
    // Each status has its own timer and none is cancelled, so an earlier one may clear a later status early.
    StartRoutine(ClearStatusAfter(statusSeconds));
}

Routine NodeJumpController::ClearStatusAfter(float seconds) {
    co_await WaitSeconds(seconds);
    if (statusText)
        statusText->SetText("");
}

// ---- Reading the id ----

std::string NodeJumpController::GetCurrentNodeId() const {
    return storyPlayer ? storyPlayer->currentNodeId : std::string();
}

bool NodeJumpController::IsNodeExists(const std::string& nodeId) const {
    return storyPlayer && ChapterManager::NodeExistsInStoryData(storyPlayer->storyData.get(), nodeId);
}

void NodeJumpController::OnNodeIdInputEndEdit(std::string) {
    // Only Enter asks for a jump; leaving the field any other way does not.
    if (Engine::Input::GetKeyDown(Engine::Key::Return) || Engine::Input::GetKeyDown(Engine::Key::KeypadEnter))
        OnJumpButtonClicked();
}

void NodeJumpController::OnJumpButtonClicked() {
    if (!nodeIdInput)
        return;
    const std::string typed = Engine::Trim(nodeIdInput->GetText());
    if (typed.empty()) {
        TryFillFromClipboardAndJump();
        return;
    }
    const std::optional<std::string> id = CleanNodeId(typed);
    if (!id) {
        ShowStatus("无法从输入中提取有效的节点ID", errorColor);
        return;
    }
    JumpToNode(*id);
}

void NodeJumpController::TryFillFromClipboardAndJump() {
    if (!webPasteBridge) {
        FallbackClipboardJump(Engine::TextEntry::Clipboard());
        return;
    }
    webPasteBridge->RequestClipboardTextAsync(WhileAlive(this, [this](const std::string& text) {
        if (!FallbackClipboardJump(text))
            ShowStatus("请输入节点ID", errorColor);
    }));
}

bool NodeJumpController::FallbackClipboardJump(const std::string& text) {
    const std::string trimmed = Engine::Trim(text);
    if (trimmed.empty())
        return false;
    const std::optional<std::string> id = CleanNodeId(trimmed);
    if (!id)
        return false;
    if (nodeIdInput)
        nodeIdInput->SetText(*id);
    JumpToNode(*id);
    return true;
}

// ---- Jumping within the loaded story ----

void NodeJumpController::JumpToNode(const std::string& nodeId) {
    if (!storyPlayer) {
        ShowStatus("StoryPlayer未找到", errorColor);
        LogManager::LogError("[NodeJumpController] StoryPlayer引用为空");
        return;
    }
    if (nodeId.empty()) {
        ShowStatus("节点ID不能为空", errorColor);
        return;
    }
    const std::optional<std::string> id = CleanNodeId(nodeId);
    if (!id) {
        ShowStatus("无法从输入中提取有效的节点ID", errorColor);
        return;
    }
    if (!ValidateNodeExists(*id)) {
        ShowStatus("正在查找节点 '" + *id + "' 所属章节...", warningColor);
        StartRoutine(JumpToNodeCrossChapter(*id));
        return;
    }
    try {
        storyPlayer->JumpToNode(*id, true, false);
        StartRoutine(CheckPlaybackAfterJump(*id));
        ShowStatus("成功跳转到节点: " + *id, successColor);
        UpdateCurrentNodeDisplay();
    } catch (const std::exception& failure) {
        ShowStatus(std::string("跳转失败: ") + failure.what(), errorColor);
        LogManager::LogError(fmt::format("[NodeJumpController] 跳转失败: {0}", failure.what()));
    }
}

void NodeJumpController::ActivateAndJumpToNode(const std::string& nodeId) {
    ShowJumpPanel();
    JumpToNode(nodeId);
}

Routine NodeJumpController::CheckPlaybackAfterJump(std::string targetNodeId) {
    co_await WaitFrames(2);
    co_await WaitSeconds(0.3f);
    const std::string current = GetCurrentNodeId();
    const bool playing = storyPlayer && storyPlayer->view && storyPlayer->view->IsPlaying();
    if (!enableDebugMode)
        co_return;
    if (current != targetNodeId) {
        LogManager::LogWarning("[NodeJumpController] 注意：实际播放的节点与目标节点不同！");
        LogManager::LogWarning("[NodeJumpController] 这可能是正常的（如果目标节点是跳转节点或包含跳转逻辑）");
    }
    if (playing || current.empty() || !storyPlayer || !storyPlayer->storyData)
        co_return;
    const StoryData& story = *storyPlayer->storyData;
    const VideoNode* video = story.FindNode<VideoNode>(current);
    const bool choiceOrCard = story.FindNode<ChoiceNode>(current) || story.FindNode<CardNode>(current);
    if (!video && !choiceOrCard)
        LogManager::LogWarning("[NodeJumpController] 视频未播放，节点类型可能不是VideoNode");
    else if (video && !video->isBlackScreen && !choiceOrCard)
        LogManager::LogWarning("[NodeJumpController] 视频节点但视频未播放，可能存在问题");
}

}  // namespace Reelplot
