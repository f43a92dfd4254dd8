/*
 * Passes a hosting page's messages on to the node jumper. Instance finds the registered bridge or
 * creates one, Awake registers it along with its console command, and each message then goes
 * through OnExternalJumpRequest to NodeJumpController, which is looked up anew every time.
 * OnDestroy takes both registrations back.
 */
#include "devtools/web_gl_node_jump_bridge.h"

#include "devtools/node_jump_controller.h"
#include "foundation/debug_commands.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

namespace Reelplot {

WebGLNodeJumpBridge* WebGLNodeJumpBridge::Instance() {
    if (WebGLNodeJumpBridge* bridge = SingleInstance<WebGLNodeJumpBridge>::Registered())
        return bridge;
    GameObject& object = GameObject::Create(std::string(ObjectName));
    // Registers itself and outlives scene loads as it is created.
    return &object.AddComponent<WebGLNodeJumpBridge>();
}

void WebGLNodeJumpBridge::Awake() {
    if (SingleInstance<WebGLNodeJumpBridge>::Registered())
        return;  // A second bridge stays, unregistered.
    SingleInstance<WebGLNodeJumpBridge>::Register(*this);
    // A bridge placed under a parent is not marked persistent and goes when its parent does.
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // The page addresses the bridge's object and method by name; its message is the argument.
    DebugCommands::Current().Register(this, std::string(ObjectName) + ".OnExternalJumpRequest",
                                      "页面消息: 跳转到节点，或 __SHOW_PANEL_ONLY__ / __HIDE_PANEL_ONLY__",
                                      [this](const std::string& message) {
                                          // Done means that a jumper was there to receive the
                                          // message, not that the jump succeeded.
                                          const bool reachable = NodeJumpController::Instance() != nullptr;
                                          OnExternalJumpRequest(message);
                                          return reachable ? DebugCommandResult::Done("已转交节点跳转器")
                                                           : DebugCommandResult::Failed("未找到NodeJumpController实例");
                                      });
}

void WebGLNodeJumpBridge::OnDestroy() {
    SingleInstance<WebGLNodeJumpBridge>::Unregister(*this);
    // The command's handler captures this bridge, so it must not outlive it.
    DebugCommands::Current().UnregisterAllOf(this);
}

void WebGLNodeJumpBridge::OnExternalJumpRequest(const std::string& nodeId) {
    NodeJumpController* controller = NodeJumpController::Instance();
    if (!controller) {
        LogManager::LogError("[WebGLNodeJumpBridge] 未找到NodeJumpController实例");
        return;
    }
    // The two markers are compared before the message is taken as a node id, and must match
    // exactly; an empty message is ignored.
    if (nodeId == ShowPanelOnly)
        controller->ShowJumpPanel();
    else if (nodeId == HidePanelOnly)
        controller->HideJumpPanel();
    else if (!nodeId.empty())
        controller->ActivateAndJumpToNode(nodeId);
}

}  // namespace Reelplot
