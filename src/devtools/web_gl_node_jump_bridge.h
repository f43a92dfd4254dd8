#pragma once

#include "engine/scene/component.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// The node jumper's entry for a hosting page, on the object named "WebGLNodeJumpBridge" that the page addresses:
/// its messages open or close the jumper's panel or ask for a jump. They arrive as the console command
/// "WebGLNodeJumpBridge.OnExternalJumpRequest <message>".
class WebGLNodeJumpBridge : public Component {
public:
    static constexpr std::string_view ObjectName = "WebGLNodeJumpBridge";
    static constexpr std::string_view ShowPanelOnly = "__SHOW_PANEL_ONLY__";
    static constexpr std::string_view HidePanelOnly = "__HIDE_PANEL_ONLY__";

    /// The registered bridge, else a new persistent one on its own object.
    static WebGLNodeJumpBridge* Instance();

    void Awake() override;
    void OnDestroy() override;

    void OnExternalJumpRequest(const std::string& nodeId);
    void JumpToNode(const std::string& nodeId) { OnExternalJumpRequest(nodeId); }
    /// Nothing to prepare outside a page.
    void InitializeBridge() {}
};

}  // namespace Reelplot
