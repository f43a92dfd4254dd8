#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

/// Opens a web address in the system browser when its button is clicked.
class URLButton : public Component {
public:
    /// Else the button on its own object.
    Handle<Button> urlButton;
    std::string targetURL = "https://www.example.com";
    // This platform opens the address directly: these are kept for the hosts that cannot.
    bool showConfirmation = false;
    std::string confirmationMessage = "即将打开外部链接，是否继续？";
    std::string miniGameTipMessage =
        "小游戏平台不支持直接打开外部链接。\n链接地址：{0}\n\n请复制链接后在浏览器中打开。";

    /// An empty address keeps the previous one.
    void SetURL(const std::string& url);
    void OnButtonClick();
    void OpenURL();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Reelplot
