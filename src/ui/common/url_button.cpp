/*
 * Connects a button's click to opening a link. `Start` subscribes and `OnDestroy` unsubscribes
 * from the same button.
 */
#include "ui/common/url_button.h"

#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"

namespace Reelplot {

void URLButton::Start() {
    if (!urlButton)
        urlButton = GetComponent<Button>();
    if (Button* button = urlButton.Get())
        button->onClick.Add(this, &URLButton::OnButtonClick);
    else
        LogError("【URL按钮】未找到Button组件，请手动指定或添加Button组件");
}

// The button may sit on another object and outlive this component, so the listener has to be taken
// off.
void URLButton::OnDestroy() {
    if (Button* button = urlButton.Get())
        button->onClick.Remove(this, &URLButton::OnButtonClick);
}

void URLButton::SetURL(const std::string& url) {
    if (!url.empty())
        targetURL = url;
}

// The check for an empty address is made here; a direct call of `OpenURL` goes without it.
void URLButton::OnButtonClick() {
    if (targetURL.empty()) {
        LogWarning("【URL按钮】未设置目标URL");
        return;
    }
    OpenURL();
}

/// Only web links open; the device refuses and logs anything else.
void URLButton::OpenURL() {
    Device::OpenLink(targetURL);
}

}  // namespace Reelplot
