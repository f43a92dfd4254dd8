#pragma once

#include "engine/scene/event.h"
#include "story/danmaku_data.h"

#include <functional>
#include <string>

namespace Reelplot {

/// One comment as the input panel hands it on: its text, kind and colour.
struct DanmakuInfo {
    std::string content;
    DanmakuType type = DanmakuType::Scroll;
    DanmakuColor color = DanmakuColor::White;
};

/// The hub between the comment input panel and the comment display. The three requests are events the display
/// listens to; the five notices are single slots that anyone may fill, raised only while filled. Both live for the
/// whole run.
class DanmakuUIEvents {
public:
    // ---- Requests, heard by the display ----
    static Event<std::string>& OnSendDanmaku();
    static Event<DanmakuInfo>& OnSendDanmakuWithInfo();
    static Event<bool>& OnToggleDanmakuVisibility();

    // ---- Notices of the panel ----
    static std::function<void(const std::string&)>& OnDanmakuInputChanged();
    static std::function<void(bool)>& OnDanmakuVisibilityChanged();
    static std::function<void(const DanmakuInfo&)>& OnDanmakuSent();
    static std::function<void(float)>& OnDanmakuCooldownProgress();
    static std::function<void()>& OnDanmakuCooldownFinished();

    static void TriggerDanmakuInputChanged(const std::string& text);
    static void TriggerDanmakuVisibilityChanged(bool visible);
    /// Raised only for a comment with content.
    static void TriggerDanmakuSent(const DanmakuInfo& info);
    static void TriggerDanmakuCooldownProgress(float progress);
    static void TriggerDanmakuCooldownFinished();
};

}  // namespace Reelplot
