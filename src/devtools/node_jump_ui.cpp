/*
 * Fills in the fixed texts of the jumper's panel and gives other scene objects simple calls for
 * its input field and status line. It reads the current node through the controller's story player
 * but starts no jump itself. Each widget handle is optional, and a call whose widget is not set
 * does nothing or returns an empty string.
 */
#include "devtools/node_jump_ui.h"

#include "devtools/node_jump_controller.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "player/story_player.h"

namespace Reelplot {

namespace {

void LabelButton(Engine::Button* button, const std::string& label) {
    if (!button)
        return;
    if (auto* text = button->Object().GetComponentInChildren<Engine::Text>(true))
        text->SetText(label);
}

}  // namespace

void NodeJumpUI::SetupUI() {
    if (!jumpController)
        jumpController = FindObjectOfType<NodeJumpController>(true);
    LabelButton(jumpButton.Get(), "跳转");
    LabelButton(closeButton.Get(), "关闭");
    if (titleText)
        titleText->SetText("节点跳转器");
    // The placeholder may be absent or something other than a text; the cast then gives null and
    // it is left alone.
    if (nodeIdInput)
        if (auto* placeholder = dynamic_cast<Engine::Text*>(nodeIdInput->Placeholder()))
            placeholder->SetText("输入节点ID...");
    if (statusText)
        statusText->SetText("");
    // Shows the node as it is at setup. Nothing in this class repeats the call, so later changes
    // appear only when it is called again.
    UpdateCurrentNodeDisplay();
}

void NodeJumpUI::UpdateCurrentNodeDisplay() {
    if (!currentNodeText || !jumpController || !jumpController->storyPlayer)
        return;
    const std::string& current = jumpController->storyPlayer->currentNodeId;
    currentNodeText->SetText(current.empty() ? std::string("无当前节点") : "当前节点: " + current);
}

void NodeJumpUI::ShowStatusMessage(const std::string& message, Color color) {
    if (!statusText)
        return;
    // No timer runs here: the message stays until it is replaced or ClearStatusMessage is called.
    statusText->SetText(message);
    statusText->SetColor(color);
}

void NodeJumpUI::ClearStatusMessage() {
    if (statusText)
        statusText->SetText("");
}

// Trims on reading only. SetInputNodeId stores its text as given, so " n7 " put in comes back as
// "n7".
std::string NodeJumpUI::GetInputNodeId() const {
    return nodeIdInput ? Engine::Trim(nodeIdInput->GetText()) : std::string();
}

void NodeJumpUI::SetInputNodeId(const std::string& nodeId) {
    if (nodeIdInput)
        nodeIdInput->SetText(nodeId);
}

void NodeJumpUI::ClearInput() {
    SetInputNodeId("");
}

void NodeJumpUI::FocusInput() {
    if (nodeIdInput)
        nodeIdInput->ActivateInputField();
}

}  // namespace Reelplot
