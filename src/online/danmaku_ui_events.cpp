/*
 * Holds the hub's events and slots in one shared Hub and hands them out by reference, so that
 * callers attach to or fill the shared ones. The Trigger methods raise the five notices; the three
 * request events are raised by whoever fetches them.
 */
#include "online/danmaku_ui_events.h"

#include "engine/base/run_state.h"

namespace Reelplot {

namespace {

// An Event can have several listeners, while a slot holds one function, so filling it replaces the
// one before.
struct Hub {
    Event<std::string> sendDanmaku;
    Event<DanmakuInfo> sendDanmakuWithInfo;
    Event<bool> toggleDanmakuVisibility;
    std::function<void(const std::string&)> inputChanged;
    std::function<void(bool)> visibilityChanged;
    std::function<void(const DanmakuInfo&)> sent;
    std::function<void(float)> cooldownProgress;
    std::function<void()> cooldownFinished;
};

Hub& Slots() {
    return RunState<Hub>();
}

}  // namespace

Event<std::string>& DanmakuUIEvents::OnSendDanmaku() {
    return Slots().sendDanmaku;
}

Event<DanmakuInfo>& DanmakuUIEvents::OnSendDanmakuWithInfo() {
    return Slots().sendDanmakuWithInfo;
}

Event<bool>& DanmakuUIEvents::OnToggleDanmakuVisibility() {
    return Slots().toggleDanmakuVisibility;
}

std::function<void(const std::string&)>& DanmakuUIEvents::OnDanmakuInputChanged() {
    return Slots().inputChanged;
}

std::function<void(bool)>& DanmakuUIEvents::OnDanmakuVisibilityChanged() {
    return Slots().visibilityChanged;
}

std::function<void(const DanmakuInfo&)>& DanmakuUIEvents::OnDanmakuSent() {
    return Slots().sent;
}

std::function<void(float)>& DanmakuUIEvents::OnDanmakuCooldownProgress() {
    return Slots().cooldownProgress;
}

std::function<void()>& DanmakuUIEvents::OnDanmakuCooldownFinished() {
    return Slots().cooldownFinished;
}

void DanmakuUIEvents::TriggerDanmakuInputChanged(const std::string& text) {
    // Called through a copy, so a listener may replace or empty the slot during the call without
    // destroying the function that is running. The test matters too: calling an empty
    // std::function throws.
    if (auto slot = Slots().inputChanged)
        slot(text);
}

void DanmakuUIEvents::TriggerDanmakuVisibilityChanged(bool visible) {
    if (auto slot = Slots().visibilityChanged)
        slot(visible);
}

void DanmakuUIEvents::TriggerDanmakuSent(const DanmakuInfo& info) {
    // Stops empty content only; a single space would pass here, and it is the panel's TrySend that
    // holds blank text back.
    if (info.content.empty())
        return;
    if (auto slot = Slots().sent)
        slot(info);
}

void DanmakuUIEvents::TriggerDanmakuCooldownProgress(float progress) {
    if (auto slot = Slots().cooldownProgress)
        slot(progress);
}

void DanmakuUIEvents::TriggerDanmakuCooldownFinished() {
    if (auto slot = Slots().cooldownFinished)
        slot();
}

}  // namespace Reelplot
